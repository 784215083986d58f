#include "audio/capture_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/scripted_wave_in.h"

namespace quillo::audio {
namespace {

using testing::ScriptedWaveIn;
using testing::ScriptedWaveState;

class CountingReceiver final : public SampleReceiver {
 public:
  void receiveSamples(const uint16_t* words, int32_t wordCount) override {
    std::lock_guard lock(mutex);
    blocks.emplace_back(words, words + wordCount);
  }
  void automaticStopClosed() override {}
  size_t count() {
    std::lock_guard lock(mutex);
    return blocks.size();
  }
  std::mutex mutex;
  std::vector<std::vector<uint16_t>> blocks;
};

template <typename F>
bool eventually(F condition) {
  for (int i = 0; i < 400 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return condition();
}

struct EngineFixture : ::testing::Test {
  std::shared_ptr<ScriptedWaveState> state = std::make_shared<ScriptedWaveState>();
  TakeLock lock;
  CountingReceiver receiver;
  std::unique_ptr<CaptureEngine> engine;

  void SetUp() override {
    engine = std::make_unique<CaptureEngine>(std::make_unique<ScriptedWaveIn>(state), lock);
    engine->setReceiver(&receiver);
  }
  bool start(int rate = 16000, int bits = 16) { return engine->start(rate, bits); }
  void stop() {
    {
      std::lock_guard guard(lock);
      engine->stop();
    }
    engine->settle();
  }
  testing::Device& device() { return *state->device; }
};

TEST_F(EngineFixture, QueuesTwentyBuffersAndOpensWithTheFormat) {
  ASSERT_TRUE(start(8000, 8));
  EXPECT_TRUE(engine->running());
  EXPECT_EQ(state->adds, 20);
  ASSERT_EQ(state->formats.size(), 1u);
  const auto& f = state->formats[0];
  EXPECT_EQ(f.formatTag, 1);
  EXPECT_EQ(f.samplesPerSec, 8000);
  EXPECT_EQ(f.avgBytesPerSec, 8000);
  EXPECT_EQ(f.blockAlign, 1);
  EXPECT_EQ(f.bitsPerSample, 8);
}

TEST_F(EngineFixture, FloatFormatUsesCode3) {
  ASSERT_TRUE(start(16000, 32));
  EXPECT_EQ(state->formats.back().formatTag, 3);
  EXPECT_EQ(state->formats.back().avgBytesPerSec, 64000);
}

TEST_F(EngineFixture, FilledBuffersAreDeliveredInOrderAndRequeued) {
  ASSERT_TRUE(start());
  for (char b : {'a', 'b', 'c'}) device().fillFront(b);
  ASSERT_TRUE(eventually([&] { return receiver.count() == 3; }));
  ASSERT_TRUE(eventually([&] { return state->adds == 23; }));
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(receiver.blocks[i].size(), 3200u);
    EXPECT_EQ(receiver.blocks[i][0] & 0xFF, 'a' + static_cast<int>(i));
  }
}

TEST_F(EngineFixture, OddByteCountDropsTheLastByte) {
  ASSERT_TRUE(start());
  device().returnFrontWith(std::vector<char>(7, 1));
  ASSERT_TRUE(eventually([&] { return receiver.count() == 1; }));
  EXPECT_EQ(receiver.blocks[0].size(), 3u);
}

TEST_F(EngineFixture, EmptyBufferIsRequeuedWithoutDelivery) {
  ASSERT_TRUE(start());
  device().returnFrontWith({});
  ASSERT_TRUE(eventually([&] { return state->adds == 21; }));
  EXPECT_EQ(receiver.count(), 0u);
}

TEST_F(EngineFixture, BuffersReturnedByTheStopAreDiscarded) {
  ASSERT_TRUE(start());
  device().partlyFill(6000);
  stop();
  EXPECT_EQ(receiver.count(), 0u);
  EXPECT_EQ(state->adds, 20);  // none went back to the closed device
}

TEST_F(EngineFixture, StaleBuffersOfAClosedDeviceNeverReachTheNextRecording) {
  ASSERT_TRUE(start());
  stop();
  ASSERT_TRUE(start());
  EXPECT_EQ(state->adds, 40);  // exactly the twenty of each opening
  device().fillFront('n');
  ASSERT_TRUE(eventually([&] { return receiver.count() == 1; }));
  EXPECT_EQ(receiver.blocks[0][0] & 0xFF, 'n');
}

TEST_F(EngineFixture, StopClosesTheDeviceAndDiscardsWhatItReturns) {
  ASSERT_TRUE(start());
  device().fillFront('x');
  ASSERT_TRUE(eventually([&] { return receiver.count() == 1; }));
  stop();
  EXPECT_FALSE(engine->running());
  EXPECT_FALSE(engine->deviceOpen());
  EXPECT_EQ(state->closes, 1);
  EXPECT_EQ(receiver.count(), 1u);
}

TEST_F(EngineFixture, StartWhileRunningKeepsTheDevice) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(start(8000, 8));
  EXPECT_EQ(state->opens, 1);
  EXPECT_EQ(state->formats.back().samplesPerSec, 16000);
}

TEST_F(EngineFixture, FailuresToStart) {
  struct Case {
    const char* what;
    void (*setUp)(ScriptedWaveState&);
    bool leavesDeviceOpen;
  } cases[] = {
      {"no device", [](ScriptedWaveState& s) { s.devices = 0; }, false},
      {"format refused", [](ScriptedWaveState& s) { s.refuseFormat = true; }, false},
      {"open refused", [](ScriptedWaveState& s) { s.refuseOpen = true; }, false},
      {"start refused", [](ScriptedWaveState& s) { s.refuseStart = true; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state = std::make_shared<ScriptedWaveState>();
    c.setUp(*state);
    SetUp();
    EXPECT_FALSE(start());
    EXPECT_EQ(engine->deviceOpen(), c.leavesDeviceOpen);
    stop();
  }
}

TEST_F(EngineFixture, RatesTheDeviceCannotTakeAreRefused) {
  for (int rate : {0, -16000, 384001, INT32_MAX}) {
    EXPECT_FALSE(start(rate, 16)) << rate;
    EXPECT_FALSE(engine->deviceOpen());
  }
  EXPECT_TRUE(start(16000, 16));
}

TEST_F(EngineFixture, DestroyingWhileRunningClosesAndJoins) {
  ASSERT_TRUE(start());
  device().fillFront('y');
  engine.reset();
  EXPECT_EQ(state->closes, 1);
}

}  // namespace
}  // namespace quillo::audio
