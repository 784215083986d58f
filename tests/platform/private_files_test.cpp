// The temporary folder, private folders in it and files created only where
// nothing is yet, on either system.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/files/files.h"

namespace quillo::platform {
namespace {

namespace fs = std::filesystem;

// Accepts both separators because the tests run on either system; the empty check comes first
// since back() needs a character.
bool endsInSeparator(const std::string& path) { return !path.empty() && (path.back() == '/' || path.back() == '\\'); }

TEST(TemporaryFolder, IsAnExistingFolderWithItsTrailingSeparator) {
  const std::string folder = temporaryFolder();
  EXPECT_TRUE(endsInSeparator(folder)) << folder;
  EXPECT_TRUE(fs::is_directory(folder)) << folder;
}

// Two calls with the same prefix must give different folders. The paths come back without a
// trailing separator, which also lets filename() yield the last name instead of an empty one.
TEST(PrivateFolder, EachIsNewAndNamedAfterItsPrefix) {
  const std::string first = createPrivateFolder(temporaryFolder(), "quillo-private-");
  const std::string second = createPrivateFolder(temporaryFolder(), "quillo-private-");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const auto& folder : {first, second}) {
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::path(folder).filename().string().rfind("quillo-private-", 0), 0u) << folder;
    EXPECT_FALSE(endsInSeparator(folder));
    EXPECT_TRUE(deleteFolder(folder));
    EXPECT_FALSE(fs::exists(folder));
  }
  // A missing parent is not created; the failure is reported as an empty string.
  EXPECT_EQ(createPrivateFolder(temporaryFolder() + "no-such-folder/", "x-"), "");
}

TEST(NewFile, IsCreatedOnlyWhereNothingIsYet) {
  const std::string folder = createPrivateFolder(temporaryFolder(), "quillo-private-");
  ASSERT_FALSE(folder.empty());
  const std::string path = (fs::path(folder) / "_0.pcm").string();
  std::FILE* file = createNewFile(path);
  ASSERT_TRUE(file);
  // In text mode on Windows the newline would grow to two bytes and the file to 4.
  EXPECT_EQ(std::fwrite("\x01\x02\n", 1, 3, file), 3u);
  std::fclose(file);
  EXPECT_EQ(fs::file_size(path), 3u);  // binary: no line-end translation
  // An existing file is refused with a null pointer instead of being opened or emptied.
  EXPECT_EQ(createNewFile(path), nullptr);
  EXPECT_FALSE(deleteFolder(folder));  // not empty
  EXPECT_TRUE(deleteFile(path));
  // Once the file is deleted the same name can be created again. The folder has to be emptied
  // before it can go.
  file = createNewFile(path);
  ASSERT_TRUE(file);
  std::fclose(file);
  EXPECT_TRUE(deleteFile(path));
  EXPECT_TRUE(deleteFolder(folder));
}

}  // namespace
}  // namespace quillo::platform
