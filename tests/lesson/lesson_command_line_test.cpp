// The lesson host's command line as a program: arguments against exit
// status and what each standard stream says, and when the report is coloured.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/lesson/command_line.h"
#include "quillo_version.h"
#include "tests/support/program_run_checks.h"
#include "tests/support/temp_folder.h"

namespace {

using quillo::testing::ArgumentCase;
using quillo::testing::ProgramRun;
using quillo::testing::runInFolder;
using quillo::testing::TempFolder;

const std::string kHost = QUILLO_LESSON_HOST;
const std::string kSamples = QUILLO_LESSON_SAMPLES;

// A short lesson of one exercise whose take is a sample recording.
std::string oneExercise() {
  return R"J({"title": "one", "exercises": [{"title": "Greeting", "sentences": ["Good morning how are you today"],
      "take": ")J" +
         kSamples + R"J(/good-morning.wav", "record_ms": 1500}]})J";
}

// The files every case starts from.
void writeInputs(const TempFolder& folder) {
  folder.write("one.json", oneExercise());
  folder.write("bad.json", R"({"exercises": [{"sentences": ["a", 7]}]})");
  folder.write("file.txt", "");
}

class LessonArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(LessonArguments, ExitAndStreamsAsTheTableGives) {
  const ArgumentCase& c = GetParam();
  const TempFolder folder;
  writeInputs(folder);
  setenv("QUILLO_REGISTRY", (folder / "registry").c_str(), 1);
  quillo::testing::expectArgumentCase(kHost, c, folder.text());
}

const std::vector<std::string> kNone;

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
                     {"--input: missing.wav: No such file or directory"}},
        ArgumentCase{
            "OutputFolderUnwritable", {"--out", "file.txt/sub", "one.json"}, 2, kNone, {"--out: file.txt/sub: "}}),
    quillo::testing::argumentCaseName);

struct ColourCase {
  bool terminal;
  const char* noColor;  // nullptr: not set
  bool colour;
};

TEST(LessonColour, OnlyOnATerminalAndNotWithNoColor) {
  const ColourCase cases[] = {{true, nullptr, true}, {true, "", true},        {true, "1", false},
                              {true, "0", false},    {false, nullptr, false}, {false, "", false}};
  for (const ColourCase& c : cases) {
    EXPECT_EQ(quillo::lesson::wantsColour(c.terminal, c.noColor), c.colour)
        << c.terminal << " NO_COLOR=" << (c.noColor ? c.noColor : "(unset)");
  }
}

// The host's table run on a terminal (a pseudo-terminal made by script(1))
// and into a pipe, with and without NO_COLOR.
TEST(LessonColour, TheTableIsColouredOnATerminalUnlessNoColorIsSet) {
  const TempFolder folder;
  writeInputs(folder);
  setenv("QUILLO_REGISTRY", (folder / "registry").c_str(), 1);
  unsetenv("DISPLAY");
  const std::string lesson = kHost + " one.json --no-play --out out";
  const auto escapes = [&](const std::string& command) {
    const ProgramRun run = runInFolder("/bin/sh", {"-c", command}, folder.text(), "");
    EXPECT_NE(run.out.find("Greeting"), std::string::npos) << run.out << run.err;
    return run.out.find('\033') != std::string::npos;
  };
  unsetenv("NO_COLOR");
  EXPECT_TRUE(escapes("script -qec '" + lesson + "' /dev/null"));
  EXPECT_FALSE(escapes(lesson));
  EXPECT_FALSE(escapes("NO_COLOR=1 script -qec '" + lesson + "' /dev/null"));
}

// A registry the host cannot read (a folder stands in its place) is named,
// with the system's cause, in the message about the failed registration.
TEST(LessonRegistry, AnUnreadableRegistryIsNamedWithItsCause) {
  const TempFolder folder;
  writeInputs(folder);
  std::filesystem::create_directory(folder.path() / "registry");
  setenv("QUILLO_REGISTRY", (folder / "registry").c_str(), 1);
  const ProgramRun run = runInFolder(kHost, {"one.json", "--no-play", "--out", "out"}, folder.text(), "");
  EXPECT_NE(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("registering "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(": read " + (folder / "registry") + ": " + std::strerror(EISDIR) + " (code " +
                         std::to_string(EISDIR) + ")"),
            std::string::npos)
      << run.err;
}

}  // namespace
