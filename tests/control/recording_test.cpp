/*
 * Drives the control against a scripted input device and checks what each start and stop does to
 * the take, the sample store and the event log. Blocks are fed in with captureBlocks, 3200 samples
 * each, and the expected counts are built from that number. The end-of-recording event is queued,
 * not raised inside the stopping call, so a test has to pump the thread's messages before it
 * counts events. The capture thread shares the take with the test, which is why reads that could
 * overlap with it hold the take's lock. Failed starts are judged by the trace on standard error
 * and by the fault text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <fstream>
#include <future>

#include "control_fixture.h"
#include "platform/shell/shell.h"
#include "tests/support/environment.h"

// The trace goes to standard error, where the tests read it.
static const bool traceToStderr = (quillo::testing::setEnvironment("QUILLO_TRACE", "stderr"), true);

namespace quillo::testing {
namespace {

using control::kEventEndReco;

TEST_F(ControlFixture, StopRecordRaisesExactlyOneEventAfterItReturns) {
  control->StartRecord(0);
  captureBlocks(3);
  control->StopRecord();
  EXPECT_TRUE(log.events.empty());  // not inside the stopping call
  EXPECT_FALSE(control->recording());
  // The handler takes the take's lock itself, so the event has to be raised with that lock free.
  // Three blocks give 9600 samples and a wave count of 9622.
  log.onEvent = [&](int32_t) {
    // The handler may use the take at once.
    std::lock_guard lock(control->take().lock());
    EXPECT_EQ(control->take().waveCount(), 3 * 3200 + 22);
    EXPECT_EQ(control->take().samples().size(), 3u * 3200);
  };
  ASSERT_TRUE(pumpUntilEvents(kEventEndReco, 1));
  // Pumping a little longer gives a wrongly queued second event the chance to arrive before the
  // count.
  pumpFor(50);
  EXPECT_EQ(log.count(kEventEndReco), 1);
}

TEST_F(ControlFixture, StopRecordWithoutARecordingRaisesNothing) {
  control->StopRecord();
  pumpFor(50);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(ControlFixture, StartRecordDuringARecordingEndsTheFirstTakeWithItsOwnEvent) {
  control->StartRecord(0);
  captureBlocks(2);
  control->StartRecord(0);
  {
    // The new take is already empty, but the wave count still reads 6422, so right after a restart
    // the two describe different takes.
    std::lock_guard lock(control->take().lock());
    EXPECT_TRUE(control->take().samples().empty());
    EXPECT_TRUE(control->take().bytes().empty());
    EXPECT_EQ(control->take().waveCount(), 2 * 3200 + 22);  // the first take's wave buffer
  }
  bool recordingAtEvent = false;
  // The flag is stored and checked afterwards because the event is delivered from the pump, when
  // StartRecord has long returned.
  log.onEvent = [&](int32_t) { recordingAtEvent = control->recording(); };
  ASSERT_TRUE(pumpUntilEvents(kEventEndReco, 1));
  EXPECT_TRUE(recordingAtEvent);  // it arrives while the new recording runs
  EXPECT_EQ(input->opens, 2);
}

TEST_F(ControlFixture, AutoStopAtCapacityHappensOnTheCaptureThread) {
  control->StartRecord(5000);  // 80000 samples: 25 blocks
  captureBlocks(24);
  // 24 blocks are 76800 samples, still short of 80000, and the next block reaches it exactly.
  EXPECT_TRUE(control->recording());
  captureBlocks(1);
  // The stop is made by another thread, so its result is polled for instead of being checked right
  // after the block is fed.
  ASSERT_TRUE(pumpUntil([&] { return !control->recording(); }));
  ASSERT_TRUE(pumpUntilEvents(kEventEndReco, 1));
  std::lock_guard lock(control->take().lock());
  EXPECT_EQ(control->take().waveCount(), 80000 + 22);
  EXPECT_FLOAT_EQ(control->sampleStore().progress(), 1.0f);
  EXPECT_EQ(input->closes, 1);
}

TEST_F(ControlFixture, AnAutomaticStopPausesWithTheTakeStoreLockReleased) {
  control->StartRecord(5000);
  // Declared outside the handler because a future from std::async waits for its task when
  // destroyed. Inside, the handler couldn't return until the other thread had got the lock.
  std::future<void> other;
  bool tookTheLock = false;
  // The event comes before the capture thread's 200 ms pause is over.
  log.onEvent = [&](int32_t) {
    other = std::async(std::launch::async, [&] { audio::TakeGuard guard(control->take().lock()); });
    // 150 ms is shorter than the pause, so a lock held for the whole pause would make this wait
    // time out.
    tookTheLock = other.wait_for(std::chrono::milliseconds(150)) == std::future_status::ready;
  };
  captureBlocks(25);
  ASSERT_TRUE(pumpUntilEvents(kEventEndReco, 1));
  EXPECT_TRUE(tookTheLock);
}

TEST_F(ControlFixture, WithoutAutoStopTheTakeGrowsPastCapacity) {
  // Five seconds give a capacity of 80000 samples, and the StartRecord(0) that follows keeps it.
  // The 27 blocks are 86400 samples and so go past it.
  control->sampleStore().setDuration(5000);
  control->StartRecord(0);
  captureBlocks(27);
  EXPECT_TRUE(control->recording());
  {
    std::lock_guard lock(control->take().lock());
    EXPECT_EQ(control->sampleStore().storedCount(), 27 * 3200);
    EXPECT_EQ(control->take().sampleCount(), 27 * 3200);
    // 76800 is 24 whole blocks, below both the capacity and the stored count, so the marker
    // doesn't follow the take beyond its capacity.
    EXPECT_EQ(control->sampleStore().markerPosition(), 76800);
  }
  control->StopRecord();
}

TEST_F(ControlFixture, StartRecordTimeSetsAutoStopAndCapacity) {
  // Any time above zero turns the automatic stop on, but 500 and 610000 leave the capacity as it
  // was. Only 5000 sets it: 5000 ms at 16 samples per ms is 80000.
  struct Case { int32_t time; bool autoStop; int32_t capacity; } cases[] = {
      {0, false, 960000}, {500, true, 960000}, {5000, true, 80000}, {610000, true, 80000}};
  for (const auto& c : cases) {  // in order: the capacity persists from case to case
    control->StartRecord(c.time);
    EXPECT_EQ(control->autoStop(), c.autoStop) << c.time;
    EXPECT_EQ(control->sampleStore().capacity(), c.capacity) << c.time;
    control->StopRecord();
  }
}

TEST_F(ControlFixture, NewStartRecordSetsFormatCapacityAndAutoStop) {
  // The capacity is the rate divided by 1000 in whole numbers, times the milliseconds: 3000 ms at
  // 8000 Hz gives 8 * 3000 = 24000. The times 500, 0 and -1 count as 1000 ms, so 44100 Hz gives 44
  // * 1000 = 44000, the odd 100 Hz being dropped. The byte rate uses the full rate: 44100 * 2 =
  // 88200. Code 1 is integer PCM and 3 is floating point.
  struct Case {
    int32_t ms, rate, bits;
    bool autoStop;
    int32_t capacity;
    uint16_t code, align;
    uint32_t byteRate;
  } cases[] = {
      {3000, 8000, 8, true, 24000, 1, 1, 8000},
      {500, 44100, 16, true, 44000, 1, 2, 88200},
      {0, 16000, 16, false, 16000, 1, 2, 32000},
      {-1, 16000, 16, false, 16000, 1, 2, 32000},
      {2000, 16000, 32, true, 32000, 3, 4, 64000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ms << " ms " << c.rate << " Hz " << c.bits << " bits");
    control->NewStartRecord(c.ms, c.rate, c.bits);
    EXPECT_TRUE(control->recording());
    EXPECT_EQ(control->autoStop(), c.autoStop);
    EXPECT_EQ(control->sampleStore().capacity(), c.capacity);
    const auto& h = control->take().header();
    EXPECT_EQ(h.formatCode, c.code);
    EXPECT_EQ(h.sampleRate, static_cast<uint32_t>(c.rate));
    EXPECT_EQ(h.byteRate, c.byteRate);
    EXPECT_EQ(h.blockAlign, c.align);
    EXPECT_EQ(h.bitsPerSample, c.bits);
    // The device must be opened with the same format that the take's header states, or the
    // recorded bytes would be read wrongly.
    EXPECT_EQ(input->formats.back().samplesPerSec, c.rate);
    EXPECT_EQ(input->formats.back().bitsPerSample, c.bits);
    control->StopRecord();
  }
}

TEST_F(ControlFixture, StartRecordAfterAFloatRecordingReturnsToSixteenBits) {
  // Leaves a 32-bit float format behind, to show that StartRecord sets its own format and doesn't
  // inherit the last one.
  control->NewStartRecord(2000, 16000, 32);
  control->StopRecord();
  control->StartRecord(2000);
  const auto& h = control->take().header();
  EXPECT_EQ(h.formatCode, 1);
  EXPECT_EQ(h.bitsPerSample, 16);
  EXPECT_EQ(h.sampleRate, 16000u);
  EXPECT_EQ(input->formats.back().bitsPerSample, 16);
  EXPECT_EQ(input->formats.back().formatTag, 1);
  control->StopRecord();
}

TEST_F(ControlFixture, UnsupportedBitDepthStopsTheRunningRecordingAndStartsNone) {
  control->StartRecord(0);
  captureBlocks(1);
  // A copy, not a reference, since it is compared with the live header after the refused call.
  const auto headerBefore = control->take().header();
  control->NewStartRecord(3000, 16000, 24);
  EXPECT_FALSE(control->recording());
  EXPECT_TRUE(control->take().bytes().empty());
  EXPECT_TRUE(control->take().samples().empty());
  EXPECT_EQ(std::memcmp(&headerBefore, &control->take().header(), sizeof headerBefore), 0);
  ASSERT_TRUE(pumpUntilEvents(kEventEndReco, 1));
  // Still the one open from the first StartRecord: the depth is refused before the device is
  // touched again.
  EXPECT_EQ(input->opens, 1);
}

TEST_F(ControlFixture, ZeroCapacityStopsAtTheFirstBlock) {
  // 500 / 1000 is 0 in whole numbers, so the capacity is 0 whatever the time. The automatic stop
  // is on, and the first block is already enough to reach it.
  control->NewStartRecord(2000, 500, 16);  // below 1000 Hz: capacity 0
  EXPECT_EQ(control->sampleStore().capacity(), 0);
  captureBlocks(1);
  ASSERT_TRUE(pumpUntil([&] { return !control->recording(); }));
  ASSERT_TRUE(pumpUntilEvents(kEventEndReco, 1));
}

TEST_F(ControlFixture, DestroyingWhileRecordingJoinsAndRaisesNothing) {
  control->StartRecord(0);
  captureBlocks(2);
  // Destroys the control while its capture thread is running. The device is closed once, and the
  // pumping below shows that no event for the lost take is left in the queue.
  control.reset();
  EXPECT_EQ(input->closes, 1);
  pumpFor(50);
  EXPECT_TRUE(log.events.empty());
}

struct FailingStart {
  const char* what;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*setUp)(ScriptedWaveState&);
  const char* cause;
};

TEST_F(ControlFixture, ADeviceThatCannotStartStillGivesAnEmptyTakeAndTheEvent) {
  const FailingStart cases[] = {
      {"no device", [](ScriptedWaveState& s) { s.devices = 0; }, "no recording device"},
      {"format refused", [](ScriptedWaveState& s) { s.refuseFormat = true; },
       "the recording device does not take 16000 Hz at 16 bits"},
      {"open refused", [](ScriptedWaveState& s) { s.refuseOpen = true; }, "the device is busy"},
      {"start refused", [](ScriptedWaveState& s) { s.refuseStart = true; }, "the recording device does not start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old control goes before its device state is replaced, and SetUp is then called by hand
    // to build a control on the new state.
    control.reset();
    input = std::make_shared<ScriptedWaveState>();
    c.setUp(*input);
    // Without this, the event of the case before would satisfy the wait for one event below.
    log.events.clear();
    SetUp();
    ::testing::internal::CaptureStderr();
    control->StartRecord(3000);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("Cannot record: ") + c.cause + "\n");
    EXPECT_EQ(control->recordingFault(), c.cause);
    // The control counts as recording even though the device failed, so StopRecord has a take to
    // end and the host still gets its event.
    EXPECT_TRUE(control->recording());
    control->StopRecord();
    ASSERT_TRUE(pumpUntilEvents(kEventEndReco, 1));
    EXPECT_EQ(control->take().waveCount(), 22);
    ASSERT_TRUE(control->take().hasWave());
  }
}

TEST_F(ControlFixture, ABadTakeFileIsNamedWithWhatIsWrongWithIt) {
  control.reset();
  const std::string path = ::testing::TempDir() + "/bits13.wav";
  {
    // The inner scope closes the file, and so writes it out, before the control opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A complete 48-byte WAV file of 16000 Hz mono whose only odd value is the 13 (0x0d) bits per
    // sample. The length is given because the text holds zero bytes, at which a plain string write
    // would stop.
    out.write("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x80\x3e\0\0\0\x7d\0\0\2\0\x0d\0data\4\0\0\0abcd", 48);
  }
  control = std::make_unique<control::CQuilloCtrl>(log, platform::makeWaveIn("file-fast:" + path));
  ::testing::internal::CaptureStderr();
  control->StartRecord(1000);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Cannot record: " + path + ": 13 bits per sample\n");
  EXPECT_EQ(control->recordingFault(), path + ": 13 bits per sample");
  control->StopRecord();
  ASSERT_TRUE(pumpUntilEvents(kEventEndReco, 1));
  EXPECT_EQ(control->take().waveCount(), 22);
  // A good recording afterwards clears the fault.
  control.reset();
  control = std::make_unique<control::CQuilloCtrl>(log, std::make_unique<ScriptedWaveIn>(input));
  control->StartRecord(0);
  EXPECT_EQ(control->recordingFault(), "");
  control->StopRecord();
}

TEST_F(ControlFixture, RefusedRatesLeaveTheControlWorking) {
  // Zero, negative and far too high: each must end in an empty take, whose wave count is 22.
  for (int32_t rate : {0, -8000, 100'000'000}) {
    control->NewStartRecord(3000, rate, 16);
    control->StopRecord();
    EXPECT_EQ(control->take().waveCount(), 22) << rate;
  }
  control->StartRecord(0);
  captureBlocks(1);
  control->StopRecord();
  // One full block of 3200 samples shows that the refused rates left nothing behind in the
  // control.
  EXPECT_EQ(control->take().waveCount(), 3200 + 22);
}

TEST(ControlModuleFolder, IsThePathUpToItsLastSeparator) {
  // Both kinds of slash count as separators whatever the system, the last one stays in the result,
  // and a bare file name gives an empty folder.
  struct Case { const char* path; const char* folder; } cases[] = {
      {"/opt/quillo/libquillo.so", "/opt/quillo/"}, {"libquillo.so", ""}, {"C:\\quillo\\quillo.ocx", "C:\\quillo\\"}};
  for (const auto& c : cases) {
    quillo::testing::setEnvironment("QUILLO_MODULE_PATH", c.path);
    EventLog log;
    control::CQuilloCtrl control(log, platform::makeWaveIn("null"));
    EXPECT_EQ(control.moduleFolder(), c.folder) << c.path;
  }
  // With the variable gone the control has to find the folder by itself. It differs from machine
  // to machine, so only its form can be checked.
  quillo::testing::unsetEnvironment("QUILLO_MODULE_PATH");
  EventLog log;
  control::CQuilloCtrl control(log, platform::makeWaveIn("null"));
  // The module's own folder, ending in the system's separator.
  const std::string folder = control.moduleFolder();
  ASSERT_FALSE(folder.empty());
  // Takes off the last character and lets childPath put a separator back. The two sides match only
  // if the folder ended in exactly the separator this system uses.
  EXPECT_EQ(platform::childPath(folder.substr(0, folder.size() - 1), "x"), folder + "x");
}

}  // namespace
}  // namespace quillo::testing
