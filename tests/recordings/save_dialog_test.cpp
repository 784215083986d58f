// The save dialog's filter text, default extension and scripted answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "platform/dialog/file_filter.h"
#include "platform/dialog/save_dialog.h"

namespace quillo::platform {
namespace {

TEST(FileFilter, PairsOfDescriptionAndPatterns) {
  const auto filters = parseFileFilter("mp3 Files (*.mp3)|*.mp3|All Files (*.*)|*.*||");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "mp3 Files (*.mp3)");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.mp3"}));
  EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.*"}));
  // Semicolons separate the patterns within one pair. "Broken" has an empty pattern part, so its
  // pair is dropped and one filter remains.
  const auto several = parseFileFilter("Sound|*.wav;*.mp3|Broken||");
  ASSERT_EQ(several.size(), 1u);
  EXPECT_EQ(several[0].patterns, (std::vector<std::string>{"*.wav", "*.mp3"}));
  EXPECT_TRUE(parseFileFilter("").empty());
}

// Only the last path component decides: the dot in "/a.b/take" belongs to the folder, so the name
// still gets an extension. A trailing dot is completed rather than doubled, a leading dot does not
// count as starting an extension, and an existing extension stays even when it differs from the
// default.
TEST(FileFilter, DefaultExtensionOnlyWhenTheNameHasNone) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"/a/take", "WAV", "/a/take.WAV"},
      {"/a/take.wav", "WAV", "/a/take.wav"},
      {"/a/take.mp3", "WAV", "/a/take.mp3"},
      {"/a.b/take", "mp3", "/a.b/take.mp3"},
      {"/a/take.", "mp3", "/a/take.mp3"},
      {"/a/.hidden", "mp3", "/a/.hidden.mp3"},
      {"take", "", "take"},
  };
  for (const auto& [path, extension, expected] : cases) EXPECT_EQ(withDefaultExtension(path, extension), expected) << path;
}

// An unset and an empty setting both answer as a cancel. The same dialog object sees every change,
// so the setting is read at each ask.
TEST(ScriptedSaveDialog, AnswersWithTheSetting) {
  auto dialog = makeScriptedSaveDialog();
  const SaveDialogRequest request{"TEMP", "wav Files (*.wav)|*.wav||", "WAV"};
  unsetenv("QUILLO_SAVE_DIALOG_ANSWER");
  EXPECT_EQ(dialog->ask(request), "");
  setenv("QUILLO_SAVE_DIALOG_ANSWER", "", 1);
  EXPECT_EQ(dialog->ask(request), "");
  setenv("QUILLO_SAVE_DIALOG_ANSWER", "/tmp/all.wav", 1);
  EXPECT_EQ(dialog->ask(request), "/tmp/all.wav");
  setenv("QUILLO_SAVE_DIALOG_ANSWER", "rel/take", 1);
  char* here = getcwd(nullptr, 0);
  // A relative answer is resolved against the working directory and then given the request's
  // default extension.
  EXPECT_EQ(dialog->ask(request), std::string(here) + "/rel/take.WAV");
  // With a null buffer getcwd allocates the result, which the caller has to free.
  free(here);
  unsetenv("QUILLO_SAVE_DIALOG_ANSWER");
}

TEST(SystemSaveDialog, WithoutADisplayItIsScripted) {
  unsetenv("DISPLAY");
  setenv("QUILLO_SAVE_DIALOG_ANSWER", "/tmp/x.mp3", 1);
  EXPECT_EQ(makeSaveDialog()->ask({"x", "", "mp3"}), "/tmp/x.mp3");
  unsetenv("QUILLO_SAVE_DIALOG_ANSWER");
  // With no answer set the dialog returns a cancel at once instead of waiting for a user.
  EXPECT_EQ(makeSaveDialog()->ask({"x", "", "mp3"}), "");
}

}  // namespace
}  // namespace quillo::platform
