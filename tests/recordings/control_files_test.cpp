// The control's file methods: what reaches the host through the control itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "control_files_fixture.h"

namespace quillo::testing {
namespace {

TEST_F(ControlFiles, NumberedTakesListAndDelete) {
  ASSERT_EQ(control->moduleFolder(), folder.slashed());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(control->SaveThisWave());
  EXPECT_EQ(control->GetSavedWavNumber(), 3);
  // Indexes start at 0 while the file numbers start at 1.
  EXPECT_EQ(control->GetWavName(0), folder / "wav_1.wav");
  EXPECT_EQ(control->DeleteWaveFile(folder / "wav_1.wav"), 0);
  EXPECT_FALSE(fileExists(folder / "wav_1.wav"));
  // Deleting the file leaves its name on the list; ResetWaveIndex below empties the list.
  EXPECT_EQ(control->GetWavName(0), folder / "wav_1.wav");
  EXPECT_EQ(control->DeleteWaveFile(folder / "wav_1.wav"), 0);  // gone already: still 0
  EXPECT_TRUE(control->ResetWaveIndex());
  EXPECT_EQ(control->GetSavedWavNumber(), 0);
}

TEST_F(ControlFiles, TheEncoderWorksOnlyOnceLoaded) {
  std::filesystem::copy_file(QUILLO_LAME_LIBRARY, folder / "lame.dll");
  const std::string mp3 = folder / "take.mp3";
  // Without an encoder the save returns 0, yet the WAV it wrote stays on disk and is listed.
  EXPECT_EQ(control->SaveMp3(mp3), 0);
  EXPECT_TRUE(fileExists(mp3 + ".wav"));
  EXPECT_EQ(control->GetSavedWavNumber(), 1);
  EXPECT_FALSE(control->WavToMP3(mp3 + ".wav", mp3));

  // The routine the recognizer's and the comparer's initialisations run.
  control->recordings().loadEncoder();
  ASSERT_TRUE(control->recordings().encoderLoaded());
  EXPECT_EQ(control->SaveMp3(mp3), 1);
  EXPECT_TRUE(fileExists(mp3));
  EXPECT_FALSE(fileExists(mp3 + ".wav"));
  // Still the one entry from the first save: a successful save removes its WAV and lists nothing.
  EXPECT_EQ(control->GetSavedWavNumber(), 1);
  // Removed first, so that the file found after WavToMP3 must be one that this call wrote.
  std::filesystem::remove(mp3);
  EXPECT_TRUE(control->WavToMP3(folder / "take.wav", mp3));
  EXPECT_TRUE(fileExists(mp3));
  control->ClearHistory();
  EXPECT_EQ(control->GetSavedWavNumber(), 0);
}

}  // namespace
}  // namespace quillo::testing
