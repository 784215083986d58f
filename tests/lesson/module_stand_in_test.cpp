// The writable stand-in for a module folder the learner cannot write.
#include "hosts/lesson/module_stand_in.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temp_folder.h"

namespace quillo::lesson {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry of the module folder reaches the module's own (a file is the
// same file, by a symbolic or a hard link); the control's takes are kept.
TEST(ModuleStandIn, EveryEntryReachesTheModulesAndTheControlsFilesAreKept) {
  quillo::testing::TempFolder root;
  fs::create_directories(root.path() / "module" / "EN");
  root.write("module/libquillo.so", "module");
  root.write("module/lame.dll", "encoder");
  root.write("module/EN/sentrec.conf", "data");
  const fs::path standIn = root.path() / "data" / "quillo" / "module";
  fs::create_directories(standIn);
  root.write("data/quillo/module/wav_1.wav", "a take");

  const std::string file = linkModuleFolder(root / "module/libquillo.so", standIn.string());
  EXPECT_EQ(file, (standIn / "libquillo.so").string());
  for (const char* name : {"libquillo.so", "lame.dll"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::equivalent(standIn / name, root.path() / "module" / name));
  }
  EXPECT_EQ(contents(standIn / "EN" / "sentrec.conf"), "data");
  EXPECT_EQ(contents(standIn / "wav_1.wav"), "a take");
  // Again: nothing changes, and nothing fails.
  EXPECT_EQ(linkModuleFolder(root / "module/libquillo.so", standIn.string()), file);
  EXPECT_EQ(contents(standIn / "libquillo.so"), "module");
  EXPECT_EQ(contents(standIn / "EN" / "sentrec.conf"), "data");
}

TEST(ModuleStandIn, FaultsNameTheFolder) {
  quillo::testing::TempFolder root;
  EXPECT_THROW(linkModuleFolder(root / "none/libquillo.so", root / "standin"), std::runtime_error);
  root.write("libquillo.so", "module");
  root.write("file", "x");
  try {
    linkModuleFolder(root / "libquillo.so", root / "file/standin");
    ADD_FAILURE() << "made a folder under a file";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(root / "file/standin"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace quillo::lesson
