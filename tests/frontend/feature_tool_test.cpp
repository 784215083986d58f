// The feature tool as a program: arguments and inputs against exit status,
// standard streams and the files left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "test_signals.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using quillo::testing::ProgramRun;
using quillo::testing::runInFolder;
using quillo::testing::TempFolder;

// Runs the feature tool as a separate process, once for each row of a table, and checks what a
// user would see. Each case gets a new temporary folder with the same set of inputs, runs the tool
// there, then compares exit status, both output streams and the files present or absent. For cases
// that send features to standard output, the reference is a.htk from an ordinary run on a.wav,
// made once and shared by later cases.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, so callers have to check for emptiness
  // themselves.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the tool in `folder` with standard input from the file `input` there
// (none: /dev/null) and its output streams caught.
ProgramRun runTool(const TempFolder& folder, std::vector<std::string> args, const std::string& input) {
  return runInFolder(PLP_FEATURES_TOOL, std::move(args), folder.text(), input);
}

std::string text(const std::vector<char>& bytes) { return {bytes.begin(), bytes.end()}; }

// The inputs every case starts from.
void writeInputs(const TempFolder& folder) {
  const std::string a = text(fetest::wav(1, 1, 16000, 16, fetest::speechLike(24000, 1)));
  folder.write("a.wav", a);
  // A second a.wav in another folder: beside their inputs the two outputs are separate, but with
  // one output folder both become a.htk.
  fs::create_directory(folder.path() / "b");
  folder.write("b/a.wav", a);
  folder.write("x.htk", a);  // a WAV file whose output would be itself
  folder.write("c.wav", text(fetest::wav(1, 1, 16000, 16, fetest::speechLike(20000, 2))));
  // Takes 500 samples off the end while the header still declares the full length.
  folder.write("cut.wav", a.substr(0, a.size() - 1000));
  std::vector<int16_t> stereo;
  // Interleaves left and right, with the right channel at half the level so that the two differ.
  for (const int16_t s : fetest::speechLike(44100, 3)) stereo.insert(stereo.end(), {s, static_cast<int16_t>(s / 2)});
  folder.write("st.wav", text(fetest::wav(1, 2, 44100, 16, stereo)));
  folder.write("st2.wav", text(fetest::wav(1, 1, 8000, 16, fetest::speechLike(8000, 4))));
  // Static because each case calls writeInputs, and 70 s of signal need to be synthesised only
  // once. With 384-sample frames every 160 samples it gives (1120000 - 384) / 160 = 6997 whole
  // steps, plus the first frame: 6998.
  static const std::string longer = text(fetest::wav(1, 1, 16000, 16, fetest::speechLike(70 * 16000, 6)));
  folder.write("long.wav", longer);  // 6998 frames
  // Windows line ends and a blank line: the list must still count as two files.
  folder.write("list.txt", "a.wav\r\nc.wav\r\n\r\n");
  fs::create_directory(folder.path() / "settings");
  // Folder b has no PLP.ini, which makes it the counterpart for the missing settings case.
  folder.write("settings/PLP.ini", "[PAR]\nUSE_CVN=1\n");
}

// The features of a.wav as the tool writes them beside it.
const std::string& featuresOfA() {
  // Runs on the first call only, in a folder of its own, so it leaves no a.htk in the folder of
  // the case that asks.
  static const std::string features = [] {
    const TempFolder folder;
    writeInputs(folder);
    runTool(folder, {"a.wav"}, "");
    return contents(folder.path() / "a.htk");
  }();
  return features;
}

// Rows fill these fields by position, so a new field or a changed order has to be carried through
// the whole table.
struct ToolCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::vector<std::string> args;
  const char* input;  // file for standard input, "" for none
  int status;
  // Each entry need only occur somewhere in the stream. An empty list means that standard output
  // must be empty, unless outIsFeaturesOfA is set.
  std::vector<std::string> outHas;  // on standard output
  std::vector<std::string> errHas;  // on standard error
  bool outIsFeaturesOfA;
  std::vector<std::string> made;    // files that must exist afterwards
  std::vector<std::string> absent;  // files that must not
};

class FeatureTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(FeatureTool, ExitsWritesAndSaysAsTheTableGives) {
  const ToolCase& c = GetParam();
  const TempFolder folder;
  writeInputs(folder);
  const ProgramRun run = runTool(folder, c.args, c.input);
  EXPECT_EQ(run.status, c.status) << run.err;
  for (const std::string& part : c.outHas) EXPECT_NE(run.out.find(part), std::string::npos) << part;
  for (const std::string& part : c.errHas) EXPECT_NE(run.err.find(part), std::string::npos) << part << "\n" << run.err;
  if (c.outIsFeaturesOfA) {
    // If the reference run failed, its text would be empty and could match an equally empty
    // output, so the case stops here.
    ASSERT_FALSE(featuresOfA().empty());
    EXPECT_EQ(run.out, featuresOfA());
  } else if (c.outHas.empty()) {
    // Rows that expect no text thereby also prove that messages and summaries go to standard
    // error, where they cannot mix with features.
    EXPECT_EQ(run.out, "");
  }
  for (const std::string& file : c.made) EXPECT_TRUE(fs::exists(folder.path() / file)) << file;
  // For refused runs this shows that the check came before any output was made: a name clash must
  // not even leave the folder out behind.
  for (const std::string& file : c.absent) EXPECT_FALSE(fs::exists(folder.path() / file)) << file;
}

// Stands for an empty list in the table, for arguments of the stream and file checks alike.
const std::vector<std::string> kNone;

// Status 0 means all inputs were written, 1 that an input failed while the others were still done,
// and 2 that the run was refused as a whole. Clash rows put the harmless c.wav first, so a missing
// c.htk shows that all names are compared before work starts. a.wav and ./a.wav must count as the
// same file although the spelling differs, and -j 8 with two files must report 2 threads.
INSTANTIATE_TEST_SUITE_P(
    Table, FeatureTool,
    ::testing::Values(
        ToolCase{"Help", {"--help"}, "", 0, {"-c DIR", "-f FMT", "-o DIR", "-j N", "-l LIST", "--version",
                                             "42 values", "28-41", "16000 Hz", "at least 5 frames"},
                 kNone, false, kNone, kNone},
        ToolCase{"ShortHelp", {"-h"}, "", 0, {"usage: plp-features"}, kNone, false, kNone, kNone},
        ToolCase{"Version", {"--version"}, "", 0, {"plp-features "}, kNone, false, kNone, kNone},
        ToolCase{"OneFileBesideItself", {"a.wav"}, "", 0, kNone, {"1 files (0 failed)"}, false, {"a.htk"}, kNone},
        ToolCase{"NumPy", {"-f", "npy", "a.wav"}, "", 0, kNone, kNone, false, {"a.npy"}, {"a.htk"}},
        ToolCase{"OutputFolderMade", {"-o", "out/sub", "a.wav", "c.wav"}, "", 0, kNone, kNone, false,
                 {"out/sub/a.htk", "out/sub/c.htk"}, kNone},
        ToolCase{"TwoInputsOneOutput", {"-o", "out", "c.wav", "a.wav", "b/a.wav"}, "", 2, kNone,
                 {"a.wav and b/a.wav would both write out/a.htk"}, false, kNone, {"out"}},
        ToolCase{"OneInputTwice", {"c.wav", "a.wav", "./a.wav"}, "", 2, kNone, {"would both write"}, false, kNone,
                 {"a.htk", "c.htk"}},
        ToolCase{"OutputReplacesAnInput", {"c.wav", "x.htk"}, "", 2, kNone, {"x.htk would replace the input x.htk"},
                 false, kNone, {"c.htk"}},
        ToolCase{"ListWithCrlf", {"-l", "list.txt"}, "", 0, kNone, {"2 files (0 failed)"}, false,
                 {"a.htk", "c.htk"}, kNone},
        ToolCase{"MoreThreadsThanFiles", {"-j", "8", "a.wav", "c.wav"}, "", 0, kNone, {"2 threads"}, false,
                 {"a.htk", "c.htk"}, kNone},
        ToolCase{"TruncatedWav", {"cut.wav"}, "", 0, kNone, {"warning: cut.wav: the data chunk is cut short"}, false,
                 {"cut.htk"}, kNone},
        ToolCase{"OtherRatesAndStereoConverted", {"st.wav", "st2.wav", "a.wav"}, "", 0, kNone,
                 {"2 inputs not 16000 Hz mono: mixed down and resampled to 16000 Hz\n3 files (0 failed)"}, false,
                 {"st.htk", "st2.htk", "a.htk"}, kNone},
        ToolCase{"LongerThanOnePlugInCall", {"long.wav"}, "", 0, kNone, {"1 files (0 failed), 6998 frames"}, false,
                 {"long.htk"}, kNone},
        ToolCase{"SettingsRead", {"-c", "settings", "a.wav"}, "", 0, kNone, kNone, false, {"a.htk"}, kNone},
        ToolCase{"SettingsFileMissing", {"-c", "b", "a.wav"}, "", 2, kNone, {"no settings file b/PLP.ini"}, false,
                 kNone, {"a.htk"}},
        ToolCase{"StandardInputToStandardOutput", {"-"}, "a.wav", 0, kNone, kNone, true, kNone, {"-.htk"}},
        ToolCase{"OneFileToStandardOutput", {"-o", "-", "a.wav"}, "", 0, kNone, kNone, true, kNone, {"a.htk"}},
        ToolCase{"StandardInputAmongFiles", {"-", "c.wav"}, "a.wav", 2, kNone, {"exactly one input"}, false, kNone,
                 {"c.htk"}},
        ToolCase{"StandardOutputForTwoFiles", {"-o", "-", "a.wav", "c.wav"}, "", 2, kNone, {"exactly one input"},
                 false, kNone, {"a.htk", "c.htk"}},
        ToolCase{"StandardInputIntoAFolder", {"-o", "out", "-"}, "a.wav", 2, kNone, {"standard output"}, false,
                 kNone, {"out"}},
        ToolCase{"NoThreads", {"-j", "0", "a.wav"}, "", 2, kNone, {"usage:"}, false, kNone, {"a.htk"}},
        ToolCase{"ThreadsNotANumber", {"-j", "2x", "a.wav"}, "", 2, kNone, {"usage:"}, false, kNone, {"a.htk"}},
        ToolCase{"UnknownOption", {"-x", "a.wav"}, "", 2, kNone, {"usage:"}, false, kNone, {"a.htk"}},
        ToolCase{"NoFiles", {}, "", 2, kNone, {"usage:"}, false, kNone, kNone},
        ToolCase{"MissingInputFailsAlone", {"missing.wav", "a.wav"}, "", 1, kNone,
                 {"missing.wav: cannot open", "2 files (1 failed)"}, false, {"a.htk"}, {"missing.htk"}}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

}  // namespace
