/*
 * Runs real commands through the Windows command interpreter and creates real folders to check
 * exit codes, quoting, failure reports and path joining. Functions that can fail for a system
 * reason take an optional SystemError, which names the operation together with its path and
 * carries the system's code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/shell/shell.h"
#include "tests/support/temp_folder.h"

namespace quillo::platform {
namespace {

namespace fs = std::filesystem;

// 9009 is what cmd gives for a command it cannot find; the redirection only hides its message.
TEST(RunCommand, GivesTheCommandsExitCode) {
  const struct {
    const char* command;
    int code;
  } cases[] = {{"exit 3", 3}, {"rem nothing", 0}, {"exit 255", 255}, {"no-such-command-here 2>nul", 9009}};
  for (const auto& c : cases) EXPECT_EQ(runCommand(c.command), c.code) << c.command;
}

// There is no space before the > because echo would write it to the file as well.
TEST(RunCommand, PassesTheTextUnchangedToTheInterpreter) {
  const testing::TempFolder folder;
  const std::string out = folder / "out.txt";
  // Quotes at both ends and inside: the interpreter must see them all.
  ASSERT_EQ(runCommand("\"cmd.exe\" /c echo \"a b\" c;d>\"" + out + "\""), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "\"a b\" c;d\n");  // read as text: the line end is "\n"
}

TEST(RunCommand, AnInterpreterPlantedInTheCurrentFolderIsNotRun) {
  const testing::TempFolder folder;
  folder.write("cmd.exe", "not a program");
  const auto here = fs::current_path();
  // The planted file lies where a search by bare name could find it, and being no program it could
  // not give the code 5.
  fs::current_path(folder.path());
  const int code = runCommand("exit 5");
  // Restored before the check and before the folder is removed, since Windows does not delete a
  // process's current folder.
  fs::current_path(here);
  EXPECT_EQ(code, 5);
}

TEST(RunCommand, AMissingInterpreterGivesMinusOne) {
  EXPECT_EQ(runCommand("exit 0", "C:\\no\\such\\shell.exe"), -1);
  SystemError error;
  EXPECT_EQ(runCommand("exit 0", "C:\\no\\such\\shell.exe", &error), -1);
  EXPECT_EQ(error.operation, "CreateProcess C:\\no\\such\\shell.exe");
  EXPECT_NE(error.code, 0);  // the system's error, with its text
  EXPECT_FALSE(error.text.empty());
}

// Two levels are missing in each case, and the last mixes separators and ends in one.
TEST(CreateFolders, CreatesEveryMissingLevelWhicheverTheSeparator) {
  const testing::TempFolder folder;
  for (const char* below : {"\\first\\second", "/third/fourth", "\\fifth/sixth\\"}) {
    EXPECT_TRUE(createFolders(folder.text() + below)) << below;
    EXPECT_TRUE(fs::is_directory(folder.text() + below)) << below;
  }
}

TEST(CreateFolders, AnExistingFolderIsLeftAsItIs) {
  const testing::TempFolder folder;
  folder.write("inside.txt", "x");
  EXPECT_TRUE(createFolders(folder.text()));
  EXPECT_TRUE(fs::exists(folder / "inside.txt"));
}

TEST(CreateFolders, AFileInTheWayIsAFailure) {
  const testing::TempFolder folder;
  folder.write("file", "x");
  EXPECT_FALSE(createFolders(folder / "file\\below"));
  // Something already existing at the path is a success only if it is a folder.
  EXPECT_FALSE(createFolders(folder / "file"));
  EXPECT_FALSE(createFolders(""));
  SystemError error;
  EXPECT_FALSE(createFolders(folder / "file\\below", &error));
  EXPECT_EQ(error.operation, "CreateDirectory " + (folder / "file\\below"));
  EXPECT_NE(error.code, 0);
}

TEST(ProfileFolder, IsAFullPathToAFolderWithoutATrailingSeparator) {
  const std::string folder = profileFolder();
  // The length is asserted first so that the index and back() below are valid.
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder[1], ':');
  EXPECT_NE(folder.back(), '\\');
  EXPECT_TRUE(fs::is_directory(folder));
}

// A separator already at the end, of either kind, is kept and not doubled. An empty folder gives
// the bare name, since "\b" would mean the root of the drive.
TEST(ChildPath, PutsOneBackslashBetween) {
  const struct {
    const char* folder;
    const char* name;
    const char* path;
  } cases[] = {{"C:\\a", "b", "C:\\a\\b"}, {"C:\\", "b", "C:\\b"}, {"C:\\a\\", "b", "C:\\a\\b"}, {"C:/a/", "b", "C:/a/b"}, {"", "b", "b"}};
  for (const auto& c : cases) EXPECT_EQ(childPath(c.folder, c.name), c.path) << c.folder;
}

}  // namespace
}  // namespace quillo::platform
