// The control's file methods where Linux decides: the save dialog without a
// display, and file names Windows refuses (a colon).
#include "control_files_fixture.h"

namespace quillo::testing {
namespace {

TEST_F(ControlFiles, DialogSavesWithoutADisplayUseTheScriptedAnswer) {
  EXPECT_EQ(control->SaveAsFile("x"), "");  // no answer: cancelled
  setEnvironment("QUILLO_SAVE_DIALOG_ANSWER", (folder / "chosen").c_str());
  EXPECT_EQ(control->SaveAsFile("x"), folder / "chosen.WAV");
  EXPECT_EQ(readFile(folder / "chosen.WAV"), readFile(folder / "take.wav"));
  unsetEnvironment("QUILLO_SAVE_DIALOG_ANSWER");
}

TEST_F(ControlFiles, CapitalHttpIsAFileName) {
  writeFile(folder / "HTTP:take.wav", wavBytes(8000, 16, 1, 16000));
  ASSERT_TRUE(control->LoadWaveFile("HTTP:take.wav"));
  EXPECT_EQ(control->take().header().sampleRate, 8000u);
  EXPECT_EQ(control->GetWavLength(folder / "HTTP:take.wav"), 1000);
}

}  // namespace
}  // namespace quillo::testing
