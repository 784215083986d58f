// The lesson host's command line as a program: arguments against exit
// status and what each standard stream says, and when the report is coloured.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hosts/lesson/command_line.h"
#include "quillo_version.h"
#include "tests/lesson/lesson_platform.h"
#include "tests/support/program_run_checks.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_registry.h"

namespace {

using quillo::testing::ArgumentCase;
using quillo::testing::ProgramRun;
using quillo::testing::runInFolder;
using quillo::testing::TempFolder;

const std::string kHost = QUILLO_LESSON_HOST;
const std::string kSamples = QUILLO_LESSON_SAMPLES;

// A short lesson of one exercise whose take is a sample recording.
std::string oneExercise() {
  // The path is joined with the platform's separator and then dumped as JSON, which adds the
  // quotes and doubles any backslash; pasted in raw, a Windows path would break the lesson.
  const std::string take = (std::filesystem::path(kSamples) / "good-morning.wav").string();
  return R"J({"title": "one", "exercises": [{"title": "Greeting", "sentences": ["Good morning how are you today"],
      "take": )J" +
         nlohmann::json(take).dump() + R"J(, "record_ms": 1500}]})J";
}

// The files every case starts from.
void writeInputs(const TempFolder& folder) {
  // The case table relies on these names: bad.json has a number as its second sentence, and
  // file.txt is a regular file, so no folder can be made at file.txt/sub. The names missing.json
  // and missing.wav must stay unwritten.
  folder.write("one.json", oneExercise());
  folder.write("bad.json", R"({"exercises": [{"sentences": ["a", 7]}]})");
  folder.write("file.txt", "");
}

// Empty because TEST_P needs only a fixture type that carries the parameter.
class LessonArguments : public ::testing::TestWithParam<ArgumentCase> {};

// Each case gets a fresh folder, and the host runs in it, so the table can use relative names. The
// registry is declared after the folder and so is destroyed before it.
TEST_P(LessonArguments, ExitAndStreamsAsTheTableGives) {
  const ArgumentCase& c = GetParam();
  const TempFolder folder;
  writeInputs(folder);
  const quillo::testing::TestRegistry registry(folder.path());
  quillo::testing::expectArgumentCase(kHost, c, folder.text());
}

const std::vector<std::string> kNone;

// A row holds the case's name, the arguments, the exit status and two lists of expected texts.
// Rows with status 0 fill the first list and rows with status 2 the second. HelpBeforeAnythingRuns
// names a malformed lesson yet expects 0, so help must win over reading the file.
// InputAfterEqualsSign expects the fault of the file, not the usage text, which shows that the
// value after the equals sign was taken.
INSTANTIATE_TEST_SUITE_P(
    Table, LessonArguments,
    ::testing::Values(
        ArgumentCase{"Help",
                     {"--help"},
                     0,
                     {"usage: quillo-lesson", "LESSON.json", "--input FILE.wav", "--out DIR", "--json", "--no-play",
                      "--mp3", "-h, --help", "--version", "NO_COLOR", "Exit status"},
                     kNone},
        ArgumentCase{"ShortHelp", {"-h"}, 0, {"usage: quillo-lesson"}, kNone},
        ArgumentCase{"HelpBeforeAnythingRuns", {"bad.json", "--help"}, 0, {"usage: quillo-lesson"}, kNone},
        ArgumentCase{"Version", {"--version"}, 0, {std::string("quillo-lesson ") + QUILLO_VERSION + "\n"}, kNone},
        ArgumentCase{"UnknownOption", {"--colour"}, 2, kNone, {"usage: quillo-lesson"}},
        ArgumentCase{"UnknownShortOption", {"-x", "one.json"}, 2, kNone, {"usage: quillo-lesson"}},
        ArgumentCase{"InputWithoutFile", {"one.json", "--input"}, 2, kNone, {"usage: quillo-lesson"}},
        ArgumentCase{"OutWithoutFolder", {"--out"}, 2, kNone, {"usage: quillo-lesson"}},
        ArgumentCase{"FlagWithValue", {"--json=yes", "one.json"}, 2, kNone, {"usage: quillo-lesson"}},
        ArgumentCase{"TwoLessons", {"one.json", "bad.json"}, 2, kNone, {"one lesson at a time", "usage:"}},
        ArgumentCase{"EmptyLessonName", {""}, 2, kNone, {"usage: quillo-lesson"}},
        ArgumentCase{"LessonFromStandardInput", {"-"}, 2, kNone, {"usage: quillo-lesson"}},
        ArgumentCase{"MissingLesson", {"missing.json"}, 2, kNone, {"quillo-lesson: missing.json"}},
        ArgumentCase{"MalformedLesson",
                     {"--json", "bad.json"},
                     2,
                     kNone,
                     {"bad.json: exercises[0].sentences[1]: must be a text"}},
        ArgumentCase{"InputAfterEqualsSign",
                     {"one.json", "--input=missing.wav"},
                     2,
                     kNone,
                     {"--input: missing.wav: " + quillo::lesson::testing::noSuchFileText()}},
        ArgumentCase{
            "OutputFolderUnwritable", {"--out", "file.txt/sub", "one.json"}, 2, kNone, {"--out: file.txt/sub: "}}),
    quillo::testing::argumentCaseName);

// The variable has three states that matter: not set, set but empty, and set to some text.
struct ColourCase {
  bool terminal;
  const char* noColor;  // nullptr: not set
  bool colour;
};

TEST(LessonColour, OnlyOnATerminalAndNotWithNoColor) {
  // An empty NO_COLOR counts as not set, while any text turns colour off, even "0": {true, "0"}
  // expects false. Without a terminal the answer is false whatever the variable holds.
  const ColourCase cases[] = {{true, nullptr, true}, {true, "", true},        {true, "1", false},
                              {true, "0", false},    {false, nullptr, false}, {false, "", false}};
  for (const ColourCase& c : cases) {
    // Both inputs are passed as arguments, so no terminal or environment is needed. The message
    // swaps a null for "(unset)" because streaming a null character pointer is undefined.
    EXPECT_EQ(quillo::lesson::wantsColour(c.terminal, c.noColor), c.colour)
        << c.terminal << " NO_COLOR=" << (c.noColor ? c.noColor : "(unset)");
  }
}

}  // namespace
