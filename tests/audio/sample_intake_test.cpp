#include "audio/sample_intake.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/take_state.h"

namespace quillo::audio {
namespace {

class RecordingHost final : public IntakeHost {
 public:
  bool autoStopEnabled() const override { return autoStop; }
  void stopRecordingFromIntake() override { ++stops; }
  void requestRepaint() override { ++repaints; }
  void postEndOfRecording() override { ++posts; traces += "<post>"; }
  void trace(const char* text) override { traces += text; }

  bool autoStop = false;
  int stops = 0, repaints = 0, posts = 0;
  std::string traces;
};

struct IntakeFixture : ::testing::Test {
  Take take;
  SampleStore store;
  RecordingHost host;
  SampleIntake intake{take, store, host};

  void feed(const std::vector<int16_t>& samples) {
    intake.intake(reinterpret_cast<const uint16_t*>(samples.data()), static_cast<int32_t>(samples.size()));
  }
};

TEST_F(IntakeFixture, KeepsTheBytesAsCapturedAndTheSamplesConverted) {
  take.header().setFormat(8000, 8);
  const std::vector<uint8_t> bytes = {0x80, 0xFF, 0x00, 0x81};
  intake.intake(reinterpret_cast<const uint16_t*>(bytes.data()), 2);
  EXPECT_EQ(testing::bytesOf(take), bytes);
  EXPECT_EQ(testing::samplesOf(take), (std::vector<int16_t>{0, 32512, -32768, 256}));
  EXPECT_EQ(store.storedCount(), 4);
  const auto window = store.recentWindow();
  EXPECT_EQ(std::vector<int16_t>(window.first.begin(), window.first.end()), testing::samplesOf(take));
  EXPECT_TRUE(store.markerOn());
  EXPECT_EQ(store.markerPosition(), 4);
  EXPECT_EQ(host.repaints, 1);
}

TEST_F(IntakeFixture, FullStoreStopsTheRecordingOnlyWithAutoStop) {
  for (bool autoStop : {true, false}) {
    SCOPED_TRACE(autoStop ? "auto-stop" : "no auto-stop");
    {
      TakeGuard guard(take.lock());
      take.clear();
    }
    store.reset();
    store.setDuration(5000);
    host = {};
    host.autoStop = autoStop;
    const std::vector<int16_t> block(3200, 7);
    for (int i = 0; i < 24; ++i) feed(block);
    EXPECT_EQ(host.stops, 0);
    feed(block);  // the 25th block reaches 80000 exactly
    EXPECT_EQ(host.stops, autoStop ? 1 : 0);
    EXPECT_EQ(store.markerPosition(), 76800);  // left where the last block with room put it
    EXPECT_FLOAT_EQ(store.progress(), 1.0f);
    EXPECT_EQ(host.repaints, 25);
  }
}

TEST_F(IntakeFixture, GrowsPastCapacityWithoutAutoStop) {
  store.setDuration(5000);
  const std::vector<int16_t> block(3200, 7);
  for (int i = 0; i < 30; ++i) feed(block);
  EXPECT_EQ(store.storedCount(), 96000);
  EXPECT_EQ(store.markerPosition(), 76800);
  EXPECT_FLOAT_EQ(store.progress(), 1.0f);
}

TEST_F(IntakeFixture, EndOfRecordingMakesAWaveOfTheSamplesBehindAHeaderWhateverTheRecordingRate) {
  take.header().setFormat(8000, 8);
  const std::vector<uint8_t> bytes = {0x90, 0x70, 0x80, 0x80};
  intake.intake(reinterpret_cast<const uint16_t*>(bytes.data()), 2);
  host.traces.clear();
  intake.endOfRecording();

  TakeGuard guard(take.lock());
  ASSERT_TRUE(take.hasWave());
  EXPECT_EQ(take.waveCount(), 4 + 22);
  EXPECT_EQ(take.sampleCount(), 4);
  EXPECT_FALSE(store.markerOn());
  EXPECT_EQ(store.markerPosition(), 0);
  EXPECT_EQ(host.posts, 1);
  EXPECT_EQ(host.traces, "in quilloctrl, begin addwave\npost rec send message\n<post>leave on endrecord\n");
}

TEST_F(IntakeFixture, EmptyTakeGivesHeaderOnlyAndCount22) {
  intake.endOfRecording();
  TakeGuard guard(take.lock());
  ASSERT_TRUE(take.hasWave());
  EXPECT_EQ(take.waveCount(), 22);
  EXPECT_EQ(host.posts, 1);
}

}  // namespace
}  // namespace quillo::audio
