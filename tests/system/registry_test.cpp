// The registry tree, its text form and the per-user file backend.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/registry/component_registry.h"
#include "platform/registry/guid_text.h"
#include "platform/registry/registry_text.h"
#include "tests/support/temp_folder.h"

namespace quillo::platform {
namespace {

namespace fs = std::filesystem;
using quillo::testing::TempFolder;

// Builds the tree that the text tests write and parse and that the file tests store and read back.
// It has nested keys, an unnamed value, a key without values, and a name and data full of
// characters that need escaping. The later tests go from the text form through identifiers to the
// file backend, where damaged or unreadable files must stay as they are. The last test changes
// environment variables shared by the whole process and puts them back.
RegistryKey sampleTree() {
  RegistryKey root;
  root.create("CLSID\\{A}\\InprocServer32").setValue("", "/lib/x.so");
  root.create("CLSID\\{A}\\InprocServer32").setValue("ThreadingModel", "Apartment");
  root.create("CLSID\\{A}\\Control");
  // The space after \x01 ends the escape; a following e would be read as another hexadecimal
  // digit.
  root.create("Odd").setValue("quote\"back\\slash", "line\nbreak\ttab\x01 end");
  return root;
}

TEST(RegistryText, RoundTripsKeysValuesAndEmptyKeys) {
  const RegistryKey root = sampleTree();
  const auto text = registryToText(root);
  ASSERT_TRUE(text);
  const auto back = registryFromText(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, root);
  EXPECT_TRUE(back->find("clsid\\{a}\\control"));  // names compare without case
}

TEST(RegistryText, RejectsIncompleteOrMalformedText) {
  const std::string good = *registryToText(sampleTree());
  // The row with \q has an escape the reader does not know. The last row is two good texts in a
  // row, refused because the second follows the first one's end line.
  const std::string cases[] = {
      "",
      good.substr(0, good.size() - 1),        // last line break lost
      good.substr(0, good.size() - 4),        // end line lost
      good.substr(0, good.size() / 2),        // cut in the middle
      "quillo-registry 2\nend\n",             // unknown version
      "quillo-registry 1\n@=\"x\"\nend\n",    // a value before any key
      "quillo-registry 1\n[a]\n@=\"x\nend\n", // unclosed text
      "quillo-registry 1\n[a]\n@=\"\\q\"\nend\n",
      "quillo-registry 1\nend\n[a]\n",        // anything after end
      good + good,
  };
  for (const auto& text : cases) EXPECT_FALSE(registryFromText(text)) << text;
}

TEST(RegistryText, RefusesWhatItCannotCarry) {
  RegistryKey root;
  // A line break can be escaped in a value, as the sample tree shows, but not in a key's name. The
  // writer gives nothing instead of a text that would read back differently.
  root.create("a\nb");
  EXPECT_FALSE(registryToText(root));
}

TEST(GuidText, RoundTripsAndRejectsNearMisses) {
  const com::GUID g{0xA544A43C, 0x6118, 0x451C, {0xB4, 0x82, 0xB9, 0x8D, 0x1B, 0x64, 0xD4, 0x94}};
  EXPECT_EQ(guidToText(g), "{A544A43C-6118-451C-B482-B98D1B64D494}");
  // Small letters are accepted on reading, while writing uses capitals.
  EXPECT_EQ(guidFromText("{a544a43c-6118-451c-b482-b98d1b64d494}"), g);
  // In turn: no braces, one digit short, a G that is no hexadecimal digit, and a plus in place of
  // a hyphen.
  for (const char* bad : {"A544A43C-6118-451C-B482-B98D1B64D494", "{A544A43C-6118-451C-B482-B98D1B64D49}",
                          "{A544A43C-6118-451C-B482-B98D1B64D49G}", "{A544A43C+6118-451C-B482-B98D1B64D494}"})
    EXPECT_FALSE(guidFromText(bad)) << bad;
}

struct FileRegistryTest : ::testing::Test {
  TempFolder folder;
  // The folder sub does not exist at the start, so the first update has to create it too.
  fs::path file = folder.path() / "sub" / "registry";
  std::string fileText() {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

TEST_F(FileRegistryTest, AMissingFileIsAnEmptyRegistryAndUpdatesCreateIt) {
  auto registry = makeFileRegistry(file.string());
  RegistryKey root;
  ASSERT_EQ(registry->read(root), RegistryStatus::Ok);
  EXPECT_TRUE(root.empty());
  ASSERT_EQ(registry->update([](RegistryKey& r) { r = sampleTree(); }), RegistryStatus::Ok);
  ASSERT_EQ(registry->read(root), RegistryStatus::Ok);
  EXPECT_EQ(root, sampleTree());
  // Only the file and its lock are left: no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 2);
}

TEST_F(FileRegistryTest, ADamagedFileIsReportedAndNeverOverwritten) {
  auto registry = makeFileRegistry(file.string());
  ASSERT_EQ(registry->update([](RegistryKey& r) { r = sampleTree(); }), RegistryStatus::Ok);
  const std::string whole = fileText();
  // An empty file counts as damaged, whereas a missing one is an empty registry. The literal is
  // split after \x7f because the E that follows would be taken as part of the escape.
  const std::string damaged[] = {whole.substr(0, whole.size() / 2), "", "\x7f" "ELF garbage\n"};
  for (const auto& text : damaged) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    RegistryKey root;
    EXPECT_EQ(registry->read(root), RegistryStatus::Corrupt);
    EXPECT_EQ(registry->update([](RegistryKey& r) { r.create("New"); }), RegistryStatus::Corrupt);
    // The refused update must not leave its new key or repair anything.
    EXPECT_EQ(fileText(), text);
  }
}

TEST_F(FileRegistryTest, AnUnreadableFileIsReported) {
  fs::create_directories(file);  // a folder where the file should be
  auto registry = makeFileRegistry(file.string());
  RegistryKey root;
  EXPECT_EQ(registry->read(root), RegistryStatus::Unreadable);
  EXPECT_EQ(registry->update([](RegistryKey& r) { r.create("New"); }), RegistryStatus::Unreadable);
  EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(FileRegistryTest, AnUnchangedRegistryIsNotRewritten) {
  auto registry = makeFileRegistry(file.string());
  ASSERT_EQ(registry->update([](RegistryKey& r) { r = sampleTree(); }), RegistryStatus::Ok);
  const auto written = fs::last_write_time(file);
  struct stat before{};
  stat(file.c_str(), &before);
  // The key is already in the tree, so this change leaves the tree equal to what was read.
  ASSERT_EQ(registry->update([](RegistryKey& r) { r.create("CLSID\\{A}\\Control"); }), RegistryStatus::Ok);
  struct stat after{};
  stat(file.c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);  // a replacement would be a new file
  // The time alone could miss a rewrite within one clock tick, which is why the inode is compared
  // as well.
  EXPECT_EQ(fs::last_write_time(file), written);
}

TEST(RegistryPath, FollowsTheSettingThenTheDataFolder) {
  const char* savedRegistry = std::getenv("QUILLO_REGISTRY");
  const char* savedData = std::getenv("XDG_DATA_HOME");
  // Copied because the pointers from getenv may no longer be good once the variables are changed.
  const std::string keepRegistry = savedRegistry ? savedRegistry : "", keepData = savedData ? savedData : "";
  setenv("QUILLO_REGISTRY", "/tmp/r.reg", 1);
  EXPECT_EQ(registryFilePath(), "/tmp/r.reg");
  unsetenv("QUILLO_REGISTRY");
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(registryFilePath(), "/data/quillo/registry");
  // A relative data folder is ignored and the default below the home folder is used.
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_NE(registryFilePath().find("/.local/share/quillo/registry"), std::string::npos);
  // Needs no other branch: if the variable was not set at the start, it is already unset here.
  if (savedRegistry) setenv("QUILLO_REGISTRY", keepRegistry.c_str(), 1);
  if (savedData) setenv("XDG_DATA_HOME", keepData.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace quillo::platform
