// The recognizer's transform of the acoustic model: named in sentrec.conf
// relative to the data folder, shipped in the data folder "EN", and a
// transform that cannot be read keeps the decoder from starting instead of
// leaving it on the model as it is.
#include <gtest/gtest.h>

#include <string>

#include "decoder.h"
#include "platform/shell/shell.h"
#include "settings.h"
#include "tests/support/temp_folder.h"

namespace {

using quillo::testing::TempFolder;
using sentrec::Decoder;
using sentrec::Settings;

TEST(ModelTransform, SettingNamesTheFileRelativeToTheDataFolder) {
  struct Case {
    std::string conf;
    std::string expected;  // "FOLDER/" stands for the data folder
  };
  // A full path in the platform's own form, in another folder.
  const std::string elsewhere = TempFolder() / "learners.mllr";
  const Case cases[] = {
      {"mllr = mllr_matrix\n", "FOLDER/mllr_matrix"},
      {"mllr=" + elsewhere + "  # full path\n", elsewhere},
      {"# mllr = mllr_matrix\n", ""},
      {"hmm = model\n", ""},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("sentrec.conf", c.conf);
    std::string expected = c.expected;
    if (expected.rfind("FOLDER/", 0) == 0) expected = folder / expected.substr(7);
    EXPECT_EQ(Settings::read(folder.text()).mllr, expected) << c.conf;
  }
}

TEST(ModelTransform, WithoutASettingsFileTheModelIsTheDataFoldersOwnCopy) {
  TempFolder folder;
  const Settings settings = Settings::read(folder.text());
  EXPECT_EQ(settings.hmm, quillo::platform::childPath(folder.text(), "model/en-us"));
  EXPECT_EQ(settings.dict, quillo::platform::childPath(folder.text(), "model/cmudict-en-us.dict"));
  EXPECT_EQ(settings.lm, quillo::platform::childPath(folder.text(), "model/en-us.lm.bin"));
  EXPECT_EQ(settings.mllr, "");
}

// The data folder as the build lays it out in the module folder.
TEST(ModelTransform, ShippedDataFolderLoadsItsTransform) {
  const std::string folder = QUILLO_MODULE_DIR "/EN";
  const Settings settings = Settings::read(folder);
  ASSERT_EQ(settings.mllr, quillo::platform::childPath(folder, "mllr_matrix"));
  EXPECT_NE(Decoder::open(settings, Decoder::kNoWords), nullptr);
}

TEST(ModelTransform, UnreadableTransformKeepsTheDecoderFromStarting) {
  TempFolder folder;
  folder.write("not_a_transform", "this is no transform\n");
  for (const std::string& file : {folder / "missing", folder / "not_a_transform"}) {
    Settings settings = Settings::read(QUILLO_MODULE_DIR "/EN");
    settings.mllr = file;
    EXPECT_EQ(Decoder::open(settings, Decoder::kNoWords), nullptr) << file;
  }
}

}  // namespace
