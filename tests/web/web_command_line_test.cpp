// The page host's command line: arguments against exit status and what each
// standard stream says, and the folder and port that the ones that serve give.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/web/command_line.h"
#include "quillo_version.h"
#include "tests/support/program_run_checks.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_registry.h"

namespace {

using quillo::testing::ArgumentCase;
using quillo::testing::TempFolder;

const std::string kHost = QUILLO_WEB_HOST;

class WebHostArguments : public ::testing::TestWithParam<ArgumentCase> {};

// None of these serves: each ends before the control is loaded.
TEST_P(WebHostArguments, ExitAndStreamsAsTheTableGives) {
  const ArgumentCase& c = GetParam();
  const TempFolder folder;
  // Gives the table an existing path that is not a folder; "missing" is deliberately never
  // created.
  folder.write("file.txt", "");
  // Named so that it lives until the run below has ended.
  const quillo::testing::TestRegistry registry(folder.path());
  quillo::testing::expectArgumentCase(kHost, c, folder.text());
}

// Marks the stream for which a case lists no text. Cases with status 0 have their texts in the
// first list, those with status 2 in the second.
const std::vector<std::string> kNone;

// Some cases fix the order of the checks. A bad port is refused while the arguments are being
// read, so it ends with 2 even if --help follows; a folder that does not exist is looked at later,
// so --help still wins with 0. A port has to be a number to its last character, which rules out
// 80x, and 65536 is the first value too large.
INSTANTIATE_TEST_SUITE_P(
    Table, WebHostArguments,
    ::testing::Values(
        ArgumentCase{"Help",
                     {"--help"},
                     0,
                     {"usage: quillo-web [FOLDER] [--port N]", "FOLDER", "--port N", "-h, --help", "--version",
                      "Exit status"},
                     kNone},
        ArgumentCase{"ShortHelp", {"-h"}, 0, {"usage: quillo-web"}, kNone},
        ArgumentCase{"BadPortBeforeHelp", {"missing", "--port", "x", "--help"}, 2, kNone, {"not a port: x"}},
        ArgumentCase{"HelpWinsOverAFolderThatIsNot", {"missing", "--help"}, 0, {"usage: quillo-web"}, kNone},
        ArgumentCase{"Version", {"--version"}, 0, {std::string("quillo-web ") + QUILLO_VERSION + "\n"}, kNone},
        ArgumentCase{"UnknownOption", {"--colour"}, 2, kNone, {"usage: quillo-web"}},
        ArgumentCase{"UnknownShortOption", {"-x", "."}, 2, kNone, {"usage: quillo-web"}},
        ArgumentCase{"PortWithoutNumber", {".", "--port"}, 2, kNone, {"usage: quillo-web"}},
        ArgumentCase{"PortNotANumber", {"--port", "80x"}, 2, kNone, {"not a port: 80x", "usage: quillo-web"}},
        ArgumentCase{"PortEmpty", {"--port="}, 2, kNone, {"not a port: ", "usage: quillo-web"}},
        ArgumentCase{"PortTooLarge", {"--port", "65536"}, 2, kNone, {"not a port: 65536"}},
        ArgumentCase{"PortNegative", {"--port=-1"}, 2, kNone, {"not a port: -1"}},
        ArgumentCase{"HelpWithValue", {"--help=yes"}, 2, kNone, {"usage: quillo-web"}},
        ArgumentCase{"TwoFolders", {".", "sub"}, 2, kNone, {"one folder at a time", "usage:"}},
        ArgumentCase{"EmptyFolderName", {""}, 2, kNone, {"usage: quillo-web"}},
        ArgumentCase{"MissingFolder", {"missing"}, 2, kNone, {"quillo-web: no folder missing"}},
        ArgumentCase{"AFileIsNoFolder", {"file.txt"}, 2, kNone, {"quillo-web: no folder file.txt"}}),
    quillo::testing::argumentCaseName);

// The port is 0 both when none is given and when 0 is given.
struct ServingCase {
  std::vector<std::string> args;
  std::string folder;
  uint16_t port;
};

TEST(WebHostOptions, TheFolderAndPortInAnyOrderAndForm) {
  // A repeated --port is accepted and the last one wins, so 1 followed by 2 gives 2. The test
  // creates no folder called "pages", since parsing only stores the name.
  const ServingCase cases[] = {
      {{}, "", 0},
      {{"pages"}, "pages", 0},
      {{"pages", "--port", "8080"}, "pages", 8080},
      {{"--port=65535", "pages"}, "pages", 65535},
      {{"--port", "0"}, "", 0},
      {{"--port", "1", "--port", "2"}, "", 2},
  };
  for (const ServingCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> words{"quillo-web"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // Pointers are taken once the list of words is complete, because a growing vector would move
    // its strings and leave them dangling.
    for (auto& w : words) argv.push_back(w.data());
    // Programs get a null pointer after their last argument; it is not part of the count passed
    // below.
    argv.push_back(nullptr);
    // A new one for each case, so that no folder or port carries over from the case before.
    quillo::web::ServerConfig config;
    const auto status = quillo::web::parseCommandLine(static_cast<int>(words.size()), argv.data(), config, stdout,
                                                      stderr);
    // No value means that the host should go on and serve; otherwise it would be the exit status
    // to end with.
    EXPECT_FALSE(status.has_value());
    EXPECT_EQ(config.folder, c.folder);
    EXPECT_EQ(config.port, c.port);
  }
}

}  // namespace
