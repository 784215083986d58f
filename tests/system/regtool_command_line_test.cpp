// The registration tool's command line as a program: arguments against exit
// status, what each standard stream says and the files left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "quillo_version.h"
#include "tests/support/program_run_checks.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using quillo::testing::expectStreams;
using quillo::testing::ProgramRun;
using quillo::testing::runInFolder;
using quillo::testing::TempFolder;

// Runs the built registration tool as a child process inside a new temporary folder and compares
// its exit status, both output streams and the files left with a row of a table. The registry path
// travels in QUILLO_REGISTRY, which the child inherits, so it is set before each run. Rows that
// need a registered module get it by running the tool once beforehand. Two tests outside the table
// check the full message for an unreadable registry and that origins set in one run are shown by
// another.
const std::string kTool = QUILLO_REGTOOL;
constexpr char kModule[] = "MODULE";  // stands for the built control module in a case's arguments

struct ArgumentCase {
  const char* name;
  bool registered;  // the module is registered before the case runs
  std::vector<std::string> args;
  // 0 for success, 1 when a valid command fails at its work, and 2 when the arguments themselves
  // are wrong, which also prints the usage on standard error.
  int status;
  std::vector<std::string> outHas;  // on standard output; none: it stays empty
  std::vector<std::string> errHas;  // on standard error; none: it stays empty
  // Relative to the case's own temporary folder.
  std::vector<std::string> made;    // files that must exist afterwards
  std::vector<std::string> absent;  // files that must not
};

// Adds nothing of its own; it gives the parameterized test a suite to which the table is bound.
class RegtoolArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(RegtoolArguments, ExitStreamsAndFilesAsTheTableGives) {
  const ArgumentCase& c = GetParam();
  const TempFolder folder;
  // Exists but is no module, so registering it fails at loading and not because the file is
  // missing.
  folder.write("file.txt", "not a module");
  // The temporary string lives until the call returns, and setenv keeps its own copy.
  setenv("QUILLO_REGISTRY", (folder / "registry").c_str(), 1);
  if (c.registered) {
    // Stops the case here if the preparation fails, since the results after it would mean nothing.
    ASSERT_EQ(runInFolder(kTool, {"register", QUILLO_MODULE}, folder.text(), "").status, 0);
  }
  // The parameter is constant, so the placeholder is replaced in a copy. Only an argument that is
  // exactly the placeholder changes.
  std::vector<std::string> args = c.args;
  for (auto& a : args) {
    if (a == kModule) a = QUILLO_MODULE;
  }
  const ProgramRun run = runInFolder(kTool, args, folder.text(), "");
  EXPECT_EQ(run.status, c.status) << run.err;
  expectStreams(run, c.outHas, c.errHas);
  for (const std::string& file : c.made) EXPECT_TRUE(fs::exists(folder.path() / file)) << file;
  // For the help rows this shows that asking for help does not create a registry.
  for (const std::string& file : c.absent) EXPECT_FALSE(fs::exists(folder.path() / file)) << file;
}

// In a stream column this demands silence; in a file column it checks nothing.
const std::vector<std::string> kNone;
// The second piece makes sure the usage also tells where the registry's path comes from.
const std::vector<std::string> kUsage = {"usage: quillo-regtool", "(QUILLO_REGISTRY)"};

// The function at the end names each test after its row, so names must be unique and hold only
// letters, digits and underscores. SitesShown expects a bare line break because a fresh
// registration has an empty list. The double hyphen row shows that a file name may begin with a
// hyphen once options have ended.
INSTANTIATE_TEST_SUITE_P(
    Table, RegtoolArguments,
    ::testing::Values(
        ArgumentCase{"Help",
                     false,
                     {"--help"},
                     0,
                     {"register MODULE", "unregister MODULE", "list", "typelib FILE", "sites [ORIGINS]", "-h, --help",
                      "--version", "QUILLO_REGISTRY", "Exit status"},
                     kNone,
                     kNone,
                     {"registry"}},
        ArgumentCase{"ShortHelp", false, {"-h"}, 0, {"usage: quillo-regtool"}, kNone, kNone, kNone},
        // An option after the command is still an option, not an origin to store.
        ArgumentCase{"HelpAfterTheCommand",
                     false,
                     {"sites", "--help"},
                     0,
                     {"usage: quillo-regtool"},
                     kNone,
                     kNone,
                     {"registry"}},
        ArgumentCase{"Version",
                     false,
                     {"--version"},
                     0,
                     {std::string("quillo-regtool ") + QUILLO_VERSION + "\n"},
                     kNone,
                     kNone,
                     kNone},
        ArgumentCase{"NoCommand", false, {}, 2, kNone, kUsage, kNone, kNone},
        ArgumentCase{"UnknownCommand", false, {"install", "x"}, 2, kNone, kUsage, kNone, kNone},
        ArgumentCase{"UnknownOption", false, {"--force", "list"}, 2, kNone, kUsage, kNone, kNone},
        ArgumentCase{"RegisterWithoutModule", false, {"register"}, 2, kNone, kUsage, kNone, kNone},
        ArgumentCase{"ListWithAnArgument", false, {"list", "x"}, 2, kNone, kUsage, kNone, kNone},
        ArgumentCase{"SitesWithTwoArguments", false, {"sites", "a", "b"}, 2, kNone, kUsage, kNone, kNone},
        ArgumentCase{"RegisterAModuleThatCannotLoad",
                     false,
                     {"register", "file.txt"},
                     1,
                     kNone,
                     {"cannot load file.txt"},
                     kNone,
                     kNone},
        ArgumentCase{"Register", false, {"register", kModule}, 0, {"registered "}, kNone, {"registry"}, kNone},
        ArgumentCase{"Unregister", true, {"unregister", kModule}, 0, {"unregistered "}, kNone, kNone, kNone},
        ArgumentCase{"ListEmpty", false, {"list"}, 0, kNone, kNone, kNone, kNone},
        ArgumentCase{"ListRegistered",
                     true,
                     {"list"},
                     0,
                     {"QUILLO.QuilloCtrl.1", "QUILLO.QuilloPropPage.1"},
                     kNone,
                     kNone,
                     kNone},
        ArgumentCase{"Typelib", false, {"typelib", "out.typelib"}, 0, kNone, kNone, {"out.typelib"}, kNone},
        ArgumentCase{"TypelibAfterEndOfOptions",
                     false,
                     {"typelib", "--", "-out.typelib"},
                     0,
                     kNone,
                     kNone,
                     {"-out.typelib"},
                     kNone},
        ArgumentCase{"TypelibIntoAMissingFolder",
                     false,
                     {"typelib", "no/out.typelib"},
                     1,
                     kNone,
                     {"cannot write no/out.typelib"},
                     kNone,
                     {"no"}},
        ArgumentCase{"SitesNotRegistered", false, {"sites"}, 1, kNone, {"the control is not registered"}, kNone, kNone},
        ArgumentCase{"SitesShown", true, {"sites"}, 0, {"\n"}, kNone, kNone, kNone},
        ArgumentCase{"SitesSet", true, {"sites", "https://a.example"}, 0, kNone, kNone, kNone, kNone}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

// A registry that cannot be read (a folder stands in its place) is named with the system's cause.
TEST(RegtoolRegistry, AnUnreadableRegistryIsNamedWithItsCause) {
  const TempFolder folder;
  // A folder can be opened but not read as a file, which gives EISDIR.
  fs::create_directory(folder.path() / "registry");
  setenv("QUILLO_REGISTRY", (folder / "registry").c_str(), 1);
  // Put together at run time, as the message text and its number come from the system.
  const std::string cause = "read " + (folder / "registry") + ": " + std::strerror(EISDIR) + " (code " +
                            std::to_string(EISDIR) + ")";
  // The two commands word the start differently, yet both must end with the same cause. The path
  // appears twice: once from the tool's own sentence and once from the failed read.
  for (const auto& [args, message] :
       {std::pair<std::vector<std::string>, std::string>{{"list"}, "cannot read the registry "},
        {{"sites", "https://a.example"}, "cannot read "}}) {
    const ProgramRun run = runInFolder(kTool, args, folder.text(), "");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(message + (folder / "registry") + ": " + cause + "\n"), std::string::npos) << run.err;
  }
}

// The origins set are the ones shown.
TEST(RegtoolSites, SetThenShown) {
  const TempFolder folder;
  setenv("QUILLO_REGISTRY", (folder / "registry").c_str(), 1);
  ASSERT_EQ(runInFolder(kTool, {"register", QUILLO_MODULE}, folder.text(), "").status, 0);
  // Each call is a separate process, so the origins can reach the next one only through the
  // registry file.
  ASSERT_EQ(runInFolder(kTool, {"sites", "https://a.example;http://127.0.0.1:8080"}, folder.text(), "").status, 0);
  // The whole output is compared: both origins in the order given, the semicolon kept, and one
  // line break.
  EXPECT_EQ(runInFolder(kTool, {"sites"}, folder.text(), "").out, "https://a.example;http://127.0.0.1:8080\n");
}

}  // namespace
