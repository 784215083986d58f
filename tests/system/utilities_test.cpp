// The control's user folders and host utilities.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/control/control_fixture.h"
#include "tests/support/temp_folder.h"

namespace quillo::testing {
namespace {

namespace fs = std::filesystem;

struct UtilitiesTest : ControlFixture {
  // Declared before home, which is initialized from it.
  TempFolder homeFolder;
  fs::path home = homeFolder.path();
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  void SetUp() override {
    ControlFixture::SetUp();
    // The added slash gives GetUserDir something to strip: the test expects the path back without
    // it.
    setenv("HOME", (home.string() + "/").c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", savedHome.c_str(), 1);
  }
};

TEST_F(UtilitiesTest, UserDirIsTheProfileFolderWithoutTrailingSeparator) {
  EXPECT_EQ(control->GetUserDir(), home.string());
}

TEST_F(UtilitiesTest, CreateUserDirMakesBothNewLevels) {
  // The name is taken as relative to HOME and may hold several levels.
  EXPECT_TRUE(control->CreateUserDir("quillo/lesson1"));
  EXPECT_TRUE(fs::is_directory(home / "quillo" / "lesson1"));
}

TEST_F(UtilitiesTest, CreateUserDirOfAnExistingFolderChangesNothing) {
  fs::create_directories(home / "kept");
  std::ofstream(home / "kept" / "take.wav") << "RIFF";
  EXPECT_TRUE(control->CreateUserDir("kept"));
  EXPECT_TRUE(fs::exists(home / "kept" / "take.wav"));
}

TEST_F(UtilitiesTest, CreateUserDirReturnsTrueEvenWhenItFails) {
  std::ofstream(home / "file") << "x";
  // A plain file stands where the parent folder should be, so nothing can be created. The result
  // is true all the same, and only the look at the disk shows the failure.
  EXPECT_TRUE(control->CreateUserDir("file/below"));
  EXPECT_FALSE(fs::exists(home / "file" / "below"));
}

TEST_F(UtilitiesTest, RunDosCommandReturnsTheExitCode) {
  EXPECT_EQ(control->RunDosCommand("exit 3"), 3);
  // The single quotes are absent on purpose: the shell must expand HOME itself, which shows that
  // the command inherits the fixture's value.
  EXPECT_EQ(control->RunDosCommand("test -d \"$HOME\""), 0);
}

TEST_F(UtilitiesTest, GetInfoIsTwo) { EXPECT_EQ(control->GetInfo(), 2.0f); }

}  // namespace
}  // namespace quillo::testing
