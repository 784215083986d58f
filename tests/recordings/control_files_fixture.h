// A control whose module folder is a private folder holding one loaded take,
// for the tests of its file methods.
#pragma once

#include <gtest/gtest.h>

#include "fake_wave_out.h"
#include "recordings_support.h"
#include "tests/control/control_fixture.h"
#include "tests/support/environment.h"

namespace quillo::testing {

struct ControlFiles : ControlFixture {
  TempFolder folder;

  void SetUp() override {
    unsetEnvironment("DISPLAY");
    unsetEnvironment("QUILLO_SAVE_DIALOG_ANSWER");
    setEnvironment("QUILLO_MODULE_PATH", (folder / QUILLO_MODULE_FILE_NAME).c_str());
    control = std::make_unique<control::CQuilloCtrl>(log, std::make_unique<ScriptedWaveIn>(input),
                                                     std::make_unique<FakeWaveOut>(std::make_shared<FakeWaveOutLog>()));
    writeFile(folder / "take.wav", wavBytes(16000, 16, 1, 32000));
    ASSERT_TRUE(control->LoadWaveFile("take.wav"));
  }
};

}  // namespace quillo::testing
