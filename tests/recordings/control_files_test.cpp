// The control's file methods: what reaches the host through the control itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fake_wave_out.h"
#include "recordings_support.h"
#include "tests/control/control_fixture.h"

namespace quillo::testing {
namespace {

struct ControlFiles : ControlFixture {
  TempFolder folder;

  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("QUILLO_SAVE_DIALOG_ANSWER");
    setenv("QUILLO_MODULE_PATH", (folder / "libquillo.so").c_str(), 1);
    control = std::make_unique<control::CQuilloCtrl>(log, std::make_unique<ScriptedWaveIn>(input),
                                                     std::make_unique<FakeWaveOut>(std::make_shared<FakeWaveOutLog>()));
    writeFile(folder / "take.wav", wavBytes(16000, 16, 1, 32000));
    ASSERT_TRUE(control->LoadWaveFile("take.wav"));
  }
};

TEST_F(ControlFiles, NumberedTakesListAndDelete) {
  ASSERT_EQ(control->moduleFolder(), folder.slashed());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(control->SaveThisWave());
  EXPECT_EQ(control->GetSavedWavNumber(), 3);
  EXPECT_EQ(control->GetWavName(0), folder / "wav_1.wav");
  EXPECT_EQ(control->DeleteWaveFile(folder / "wav_1.wav"), 0);
  EXPECT_FALSE(fileExists(folder / "wav_1.wav"));
  EXPECT_EQ(control->GetWavName(0), folder / "wav_1.wav");
  EXPECT_EQ(control->DeleteWaveFile(folder / "wav_1.wav"), 0);  // gone already: still 0
  EXPECT_TRUE(control->ResetWaveIndex());
  EXPECT_EQ(control->GetSavedWavNumber(), 0);
}

TEST_F(ControlFiles, DialogSavesWithoutADisplayUseTheScriptedAnswer) {
  EXPECT_EQ(control->SaveAsFile("x"), "");  // no answer: cancelled
  setenv("QUILLO_SAVE_DIALOG_ANSWER", (folder / "chosen").c_str(), 1);
  EXPECT_EQ(control->SaveAsFile("x"), folder / "chosen.WAV");
  EXPECT_EQ(readFile(folder / "chosen.WAV"), readFile(folder / "take.wav"));
  unsetenv("QUILLO_SAVE_DIALOG_ANSWER");
}

TEST_F(ControlFiles, CapitalHttpIsAFileName) {
  writeFile(folder / "HTTP:take.wav", wavBytes(8000, 16, 1, 16000));
  ASSERT_TRUE(control->LoadWaveFile("HTTP:take.wav"));
  EXPECT_EQ(control->take().header().sampleRate, 8000u);
  EXPECT_EQ(control->GetWavLength(folder / "HTTP:take.wav"), 1000);
}

TEST_F(ControlFiles, TheEncoderWorksOnlyOnceLoaded) {
  std::filesystem::copy_file(QUILLO_LAME_LIBRARY, folder / "lame.dll");
  const std::string mp3 = folder / "take.mp3";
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
  EXPECT_EQ(control->GetSavedWavNumber(), 1);
  std::filesystem::remove(mp3);
  EXPECT_TRUE(control->WavToMP3(folder / "take.wav", mp3));
  EXPECT_TRUE(fileExists(mp3));
  control->ClearHistory();
  EXPECT_EQ(control->GetSavedWavNumber(), 0);
}

}  // namespace
}  // namespace quillo::testing
