/*
 * Runs the platform layer's shell, folder, home and path helpers against the real system. Commands
 * go through an actual interpreter, folders are made inside a temporary tree, and HOME is changed
 * in the test process itself, so HomeTest puts it back afterwards. Failures are compared with
 * errors built by errnoError and strerror, which keeps the expected wording right on systems that
 * phrase an errno differently.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/shell/shell.h"
#include "tests/support/temp_folder.h"

namespace quillo::platform {
namespace {

namespace fs = std::filesystem;
using quillo::testing::TempFolder;

// A shell killed by a signal gives 128 plus the signal's number: $$ is the shell's own process id,
// so the fourth case kills the interpreter and yields 137. 127 is the shell's status for a command
// it cannot find.
TEST(RunCommand, GivesTheCommandsExitStatus) {
  const struct {
    const char* command;
    int status;
  } cases[] = {{"exit 3", 3}, {"true", 0}, {"exit 255", 255}, {"kill -9 $$", 128 + 9}, {"no-such-command-here 2>/dev/null", 127}};
  for (const auto& c : cases) EXPECT_EQ(runCommand(c.command), c.status) << c.command;
}

TEST(RunCommand, PassesTheTextUnchangedToTheInterpreter) {
  const fs::path out = fs::path(::testing::TempDir()) / "run_command_out.txt";
  // Without this a file left by an earlier run could satisfy the check below.
  fs::remove(out);
  // printf repeats its format for each argument, so two intact words give "a b|c;d|". If the
  // quotes were lost, the blank and the semicolon would split the text differently.
  ASSERT_EQ(runCommand("printf '%s|' \"a b\" 'c;d' > " + out.string()), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "a b|c;d|");
}

TEST(RunCommand, AMissingInterpreterGivesMinusOne) {
  // -1 lies outside the range 0 to 255 of exit statuses, so it cannot be confused with a command's
  // own result. The error argument is optional, and the result is the same with and without it.
  EXPECT_EQ(runCommand("exit 0", "/no/such/shell"), -1);
  SystemError error;
  EXPECT_EQ(runCommand("exit 0", "/no/such/shell", &error), -1);
  EXPECT_EQ(error.describe(), "posix_spawn /no/such/shell: " + std::string(std::strerror(ENOENT)) + " (code " +
                                  std::to_string(ENOENT) + ")");
}

struct FolderTest : ::testing::Test {
  // Must stay above root, whose initializer reads it; members are initialized in the order of
  // their declaration.
  TempFolder folder;
  fs::path root = folder.path();
};

TEST_F(FolderTest, CreatesEveryMissingLevel) {
  const fs::path target = root / "first" / "second";
  EXPECT_TRUE(createFolders(target.string()));
  EXPECT_TRUE(fs::is_directory(target));
}

TEST_F(FolderTest, AnExistingFolderIsLeftAsItIs) {
  const fs::path target = root / "kept";
  fs::create_directories(target);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // createFolders runs.
  std::ofstream(target / "inside.txt") << "x";
  EXPECT_TRUE(createFolders(target.string()));
  EXPECT_TRUE(fs::exists(target / "inside.txt"));
}

TEST_F(FolderTest, AFileInTheWayIsAFailure) {
  std::ofstream(root / "file") << "x";
  EXPECT_FALSE(createFolders((root / "file" / "below").string()));
  EXPECT_FALSE(createFolders((root / "file").string()));
}

TEST_F(FolderTest, AFailureNamesTheLevelAndTheSystemsCause) {
  std::ofstream(root / "file") << "x";
  // An existing file as the target is expected to give ENOTDIR, not the EEXIST that a bare mkdir
  // reports. An empty path is written as a pair of quotes, so that the message still shows what
  // was asked for.
  const struct {
    std::string path;
    SystemError expected;
  } cases[] = {
      {(root / "file" / "below").string(), errnoError("mkdir " + (root / "file" / "below").string(), ENOTDIR)},
      {(root / "file").string(), errnoError("mkdir " + (root / "file").string(), ENOTDIR)},
      {"", errnoError("mkdir \"\"", ENOENT)},
  };
  for (const auto& c : cases) {
    SystemError error;
    EXPECT_FALSE(createFolders(c.path, &error)) << c.path;
    EXPECT_EQ(error.operation, c.expected.operation);
    EXPECT_EQ(error.code, c.expected.code) << c.path;
    EXPECT_EQ(error.text, c.expected.text) << c.path;
  }
}

TEST(SystemError, DescribesWhatFailedWithTheCodeOnlyWhenThereIsOne) {
  EXPECT_EQ(errnoError("open /x", EACCES).describe(),
            "open /x: " + std::string(std::strerror(EACCES)) + " (code " + std::to_string(EACCES) + ")");
  // Code 0 means there is no system code, so the suffix is left out; with an empty text as well,
  // the word "failed" takes its place.
  EXPECT_EQ((SystemError{"open mixer 0", 0, "no such device"}).describe(), "open mixer 0: no such device");
  EXPECT_EQ((SystemError{"GET http://a/", 0, ""}).describe(), "GET http://a/: failed");
  EXPECT_FALSE(SystemError{});
  EXPECT_TRUE(errnoError("read", EIO));
}

struct HomeTest : ::testing::Test {
  std::string saved = std::getenv("HOME") ? std::getenv("HOME") : "";
  // Kept apart from saved, which is empty both for an unset HOME and for an empty one; TearDown
  // has to restore the right one of the two.
  bool hadHome = std::getenv("HOME") != nullptr;
  void TearDown() override {
    if (hadHome) setenv("HOME", saved.c_str(), 1);
    else unsetenv("HOME");
  }
};

// The root is the exception to the stripping: "/" without its separator would be an empty path.
TEST_F(HomeTest, ProfileFolderIsHomeWithoutATrailingSeparator) {
  const struct {
    const char* home;
    const char* folder;
  } cases[] = {{"/home/learner", "/home/learner"}, {"/home/learner//", "/home/learner"}, {"/", "/"}};
  for (const auto& c : cases) {
    setenv("HOME", c.home, 1);
    EXPECT_EQ(profileFolder(), c.folder) << c.home;
  }
}

TEST_F(HomeTest, WithoutHomeTheAccountsFolderIsUsed) {
  unsetenv("HOME");
  const std::string fromDatabase = profileFolder();
  EXPECT_FALSE(fromDatabase.empty());
  // An empty HOME counts as an unset one, so both must lead to the same folder.
  setenv("HOME", "", 1);
  EXPECT_EQ(profileFolder(), fromDatabase);
}

// A separator is added only where the folder does not already end in one, and a closing backslash
// counts, so "C:\\x\\" gets no slash.
TEST(ChildPath, PutsOneSeparatorBetween) {
  const struct {
    const char* folder;
    const char* name;
    const char* path;
  } cases[] = {{"/home/a", "b/c", "/home/a/b/c"}, {"/", "b", "/b"}, {"/home/a/", "b", "/home/a/b"}, {"C:\\x\\", "b", "C:\\x\\b"}};
  for (const auto& c : cases) EXPECT_EQ(childPath(c.folder, c.name), c.path);
}

}  // namespace
}  // namespace quillo::platform
