#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/embedding/program_files.h"
#include "platform/system/module_path.h"

namespace quillo::embedding {
namespace {

namespace fs = std::filesystem;

int functionInThisProgram() { return 7; }

// An installed host finds its files beside its own program file, on every
// platform; the build tree's path is only the fall-back.
TEST(InstalledOr, AFileBesideTheProgramIsTakenAndAMissingOneFallsBackToTheBuildPath) {
  const fs::path program = platform::modulePathOf(reinterpret_cast<const void*>(&functionInThisProgram));
  ASSERT_FALSE(program.empty());
  const fs::path beside = program.parent_path() / "installed-or-probe.txt";
  std::ofstream(beside) << "probe";
  const std::string found = installedOr("installed-or-probe.txt", "from-the-build-tree");
  fs::remove(beside);
  EXPECT_EQ(fs::path(found), beside);
  EXPECT_EQ(installedOr("no-such-installed-file.txt", "from-the-build-tree"), "from-the-build-tree");
}

}  // namespace
}  // namespace quillo::embedding
