// StartPlay, StopPlay and the playback timer on the control, over an output
// whose position the test sets.
#include <gtest/gtest.h>

#include "fake_wave_out.h"
#include "recordings_support.h"
#include "tests/control/control_fixture.h"
#include "tests/support/environment.h"

namespace quillo::testing {
namespace {

using control::kEventEndPlay;

// The log is shared between the test and the control's output, so a test can move the position
// while playback runs and read the calls afterwards.
struct ControlPlayback : ControlFixture {
  std::shared_ptr<FakeWaveOutLog> out = std::make_shared<FakeWaveOutLog>();
  TempFolder folder;

  void SetUp() override {
    // Set before the control is built, so that its module folder is the private one and loadTake
    // can name its file without a folder.
    setEnvironment("QUILLO_MODULE_PATH", (folder / QUILLO_MODULE_FILE_NAME).c_str());
    control = std::make_unique<control::CQuilloCtrl>(log, std::make_unique<ScriptedWaveIn>(input),
                                                     std::make_unique<FakeWaveOut>(out));
  }
  // A 16 kHz take of `n` samples 1, 2, 3, ...
  void loadTake(int n) {
    std::vector<int16_t> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) samples[size_t(i)] = static_cast<int16_t>(i + 1);
    writeFile(folder / "take.wav", wavOfSamples(16000, samples));
    ASSERT_TRUE(control->LoadWaveFile("take.wav"));
  }
  int endPlays() const { return log.count(kEventEndPlay); }
};

TEST_F(ControlPlayback, TakesOfTwentySamplesOrFewerDoNotPlay) {
  for (int n : {1, 20}) {
    SCOPED_TRACE(n);
    loadTake(n);
    control->StartPlay();
    EXPECT_FALSE(control->playing());
    pumpFor(40);
    EXPECT_EQ(endPlays(), 0);
  }
  // Neither short take reached the device, not even as a write that was stopped at once.
  EXPECT_TRUE(out->written.empty());
  // 21 samples is the shortest take that plays. Its last sample has index 20, so with the position
  // already there the playback can end straight away.
  loadTake(21);
  out->position = 20;
  control->StartPlay();
  EXPECT_TRUE(control->playing());
  EXPECT_TRUE(pumpUntilEvents(kEventEndPlay, 1));
}

TEST_F(ControlPlayback, OneEventOnceThePositionReachesTheLastSample) {
  loadTake(1000);
  control->StartPlay();
  EXPECT_EQ(control->take().waveCount(), 1000);
  ASSERT_EQ(out->written.size(), 1u);
  EXPECT_EQ(out->written[0], samplesOf(control->take()));
  // The last of 1000 samples has index 999, so 998 must not end the playback and 999 must.
  out->position = 998;
  pumpFor(50);
  EXPECT_EQ(endPlays(), 0);
  out->position = 999;
  ASSERT_TRUE(pumpUntilEvents(kEventEndPlay, 1));
  EXPECT_FALSE(control->playing());
  pumpFor(50);  // the timer is gone
  EXPECT_EQ(endPlays(), 1);
  EXPECT_EQ(out->calls.back(), "pause");  // stopped by pausing, not resetting
}

TEST_F(ControlPlayback, RestartPlaysFromTheBeginningWithOneEventAtTheEnd) {
  loadTake(1000);
  control->StartPlay();
  pumpFor(30);
  control->StartPlay();
  EXPECT_EQ(endPlays(), 0);
  // The first three calls belong to the first start. The second start pauses what is playing and
  // then goes through the whole sequence again, without raising an end event for the playback it
  // replaced.
  EXPECT_EQ(out->calls, (std::vector<std::string>{"reset", "prepare", "write", "pause", "reset", "prepare", "write"}));
  out->position = 999;
  ASSERT_TRUE(pumpUntilEvents(kEventEndPlay, 1));
  pumpFor(50);
  EXPECT_EQ(endPlays(), 1);
}

TEST_F(ControlPlayback, StopPlayRaisesOneEventAndNoneLater) {
  control->StopPlay();  // nothing playing: the event all the same
  EXPECT_EQ(endPlays(), 1);
  loadTake(1000);
  control->StartPlay();
  control->StopPlay();
  // One event came from the idle stop and one from this stop.
  EXPECT_EQ(endPlays(), 2);
  EXPECT_FALSE(control->playing());
  // A new recording moves the wave count; the stopped playback stays silent.
  out->position = 999;
  // The position already stands at 999 when recording begins, so a playback timer left running
  // would show up as a third event.
  control->StartRecord(0);
  captureBlocks(2);
  control->StopRecord();
  ASSERT_TRUE(pumpUntilEvents(control::kEventEndReco, 1));
  pumpFor(50);
  EXPECT_EQ(endPlays(), 2);
  // And StartPlay after StopPlay plays the new take from its beginning.
  control->StartPlay();
  // A start ends the log with reset, prepare and write, so the third call from the end is where
  // the newest start began.
  EXPECT_EQ(out->calls[out->calls.size() - 3], "reset");
  EXPECT_EQ(out->written.back().size(), 6400u);
}

TEST_F(ControlPlayback, AnEightKilohertzRecordingReopensTheOutputAtItsRate) {
  control->NewStartRecord(3000, 8000, 8);
  captureBlocks(1, static_cast<char>(0x90));
  control->StopRecord();
  ASSERT_TRUE(pumpUntilEvents(control::kEventEndReco, 1));
  control->StartPlay();
  // The output was first open at 16000 and is opened again at 8000 for this take.
  EXPECT_EQ(out->openedRates, (std::vector<int32_t>{16000, 8000}));
  ASSERT_EQ(out->written.size(), 1u);
  // Eight-bit samples are unsigned around 128 and are widened to 16 bits: 0x90 is 144, 144 - 128 =
  // 16, and 16 * 256 = 4096.
  EXPECT_EQ(out->written[0], std::vector<int16_t>(6400, (0x90 - 128) * 256));
}

TEST_F(ControlPlayback, WithoutAnOutputDeviceTheSilentPlaybackStillEnds) {
  out->refuseOpen = true;
  // Built anew so that the refusal is in force when the control opens its output.
  control = std::make_unique<control::CQuilloCtrl>(log, std::make_unique<ScriptedWaveIn>(input),
                                                   std::make_unique<FakeWaveOut>(out));
  loadTake(1000);
  control->StartPlay();
  EXPECT_TRUE(control->playing());
  // There is no device to ask and out->position stays 0, so the end cannot depend on a reported
  // position.
  ASSERT_TRUE(pumpUntilEvents(kEventEndPlay, 1));
}

}  // namespace
}  // namespace quillo::testing
