/*
 * Checks path classification, file size and deletion against real files in a temporary folder that
 * each file test makes for itself. In the size tests the folder is declared before the open file,
 * so the file is closed before the folder goes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/files/files.h"
#include "tests/support/temp_folder.h"

namespace quillo::platform {
namespace {

// The colon after the letter decides, so "d:a.wav" counts as full although Windows resolves it
// against the drive's current folder. The lone "C" is too short to have one.
TEST(IsFullPath, ADriveLetterMakesAFullPath) {
  const struct {
    const char* name;
    bool full;
  } cases[] = {{"C:\\takes\\a.wav", true}, {"d:a.wav", true}, {"a.wav", false}, {"\\takes\\a.wav", false},
               {"/takes/a.wav", false}, {"", false}, {"C", false}};
  for (const auto& c : cases) EXPECT_EQ(isFullPath(c.name), c.full) << c.name;
}

// Lets unique_ptr close the file; it does not call this for a null pointer, so a failed fopen is
// harmless.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

TEST(FileSize, IsTheLengthOfARegularFileAndKeepsThePosition) {
  const testing::TempFolder folder;
  folder.write("take.wav", std::string(1234, 'x'));
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen((folder / "take.wav").c_str(), "rb"));
  ASSERT_TRUE(file);
  // Starting away from both ends shows a size query that seeks and does not return.
  std::fseek(file.get(), 100, SEEK_SET);
  EXPECT_EQ(fileSize(file.get()), 1234);
  EXPECT_EQ(std::ftell(file.get()), 100);
}

TEST(FileSize, AnEmptyFileHasSizeZero) {
  const testing::TempFolder folder;
  folder.write("empty", "");
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen((folder / "empty").c_str(), "rb"));
  ASSERT_TRUE(file);
  EXPECT_EQ(fileSize(file.get()), 0);
}

TEST(DeleteFile, RemovesTheFileOnceAndThenFails) {
  const testing::TempFolder folder;
  folder.write("take.wav", "RIFF");
  EXPECT_TRUE(deleteFile(folder / "take.wav"));
  EXPECT_FALSE(std::filesystem::exists(folder / "take.wav"));
  EXPECT_FALSE(deleteFile(folder / "take.wav"));
}

TEST(DeleteFile, AFolderIsNotDeleted) {
  const testing::TempFolder folder;
  EXPECT_FALSE(deleteFile(folder.text()));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
}  // namespace quillo::platform
