// The stand-in module folder on Linux: symbolic links, and the data folder
// from the XDG variables and HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "hosts/lesson/module_stand_in.h"
#include "tests/support/temp_folder.h"

namespace quillo::lesson {
namespace {

namespace fs = std::filesystem;

TEST(ModuleStandInLinks, EveryEntryIsASymbolicLinkAndStaleLinksAreReplaced) {
  quillo::testing::TempFolder root;
  fs::create_directories(root.path() / "module/EN");
  root.write("module/libquillo.so", "module");
  root.write("module/lame.dll", "encoder");
  root.write("module/EN/sentrec.conf", "data");
  fs::create_directories(root.path() / "old");
  root.write("old/lame.dll", "an older encoder");
  const fs::path standIn = root.path() / "data/quillo/module";
  fs::create_directories(standIn);
  // This link still leads to an existing file, so it is stale only because its target lies outside
  // the module folder.
  fs::create_symlink(root.path() / "old/lame.dll", standIn / "lame.dll");
  root.write("data/quillo/module/wav_1.wav", "a take");

  linkModuleFolder(root / "module/libquillo.so", standIn.string());
  for (const char* name : {"libquillo.so", "lame.dll", "EN"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_symlink(standIn / name));
    // Compares the target stored in the link, not the file reached through it, so the link must
    // hold the full path into the module folder.
    EXPECT_EQ(fs::read_symlink(standIn / name), root.path() / "module" / name);
  }
  EXPECT_FALSE(fs::is_symlink(standIn / "wav_1.wav"));
}

// Both variables belong to the whole process, so they are copied into strings before the first
// setenv, which may invalidate what getenv returned.
TEST(ModuleStandInLinks, TheUsersDataFolder) {
  const std::string data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(userModuleFolder(), "/data/home/quillo/module");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/learner", 1);
  EXPECT_EQ(userModuleFolder(), "/home/learner/.local/share/quillo/module");
  // A variable that was unset or empty before stays unset.
  if (!data.empty()) setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace quillo::lesson
