// Playback through the test's audio server: what the control plays into a
// null sink comes back from its monitor sample for sample, and EventEndPlay
// follows the end of the audio.
#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "recordings_support.h"
#include "tests/control/control_fixture.h"

namespace quillo::testing {
namespace {

using Clock = std::chrono::steady_clock;
using control::kEventEndPlay;

// Records a sink's monitor on a thread of its own until stopped.
class MonitorCapture {
 public:
  MonitorCapture(const std::string& sink, pa_sample_format_t format, uint32_t rate) {
    pa_sample_spec sampleSpec{format, rate, 1};
    int error = 0;
    stream_ = pa_simple_new(nullptr, "quillo-test", PA_STREAM_RECORD, (sink + ".monitor").c_str(), "monitor", &sampleSpec,
                            nullptr, nullptr, &error);
    if (!stream_) ADD_FAILURE() << pa_strerror(error);
    else thread_ = std::thread([this] { run(); });
  }
  ~MonitorCapture() { stop(); }
  const std::vector<uint8_t>& stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (stream_) pa_simple_free(stream_);
    stream_ = nullptr;
    return bytes_;
  }

 private:
  void run() {
    uint8_t block[640];
    int error = 0;
    while (!stop_ && pa_simple_read(stream_, block, sizeof block, &error) == 0) bytes_.insert(bytes_.end(), block, block + sizeof block);
  }
  pa_simple* stream_ = nullptr;
  std::atomic<bool> stop_{false};
  std::vector<uint8_t> bytes_;
  std::thread thread_;
};

// Where `needle` begins in `hay`, every place.
std::vector<size_t> findAll(const std::vector<uint8_t>& hay, const std::vector<uint8_t>& needle) {
  std::vector<size_t> at;
  for (auto it = hay.begin(); (it = std::search(it, hay.end(), needle.begin(), needle.end())) != hay.end(); ++it)
    at.push_back(size_t(it - hay.begin()));
  return at;
}

struct PulsePlayback : ControlFixture {
  TempFolder folder;
  std::vector<uint8_t> data;  // the take's bytes as the sink's format holds them
  double seconds = 0;

  void SetUp() override {
    ASSERT_TRUE(std::getenv("PULSE_SERVER")) << "runs against the test daemon";
    setenv("QUILLO_MODULE_PATH", (folder / "libquillo.so").c_str(), 1);
    control = std::make_unique<control::CQuilloCtrl>(log, platform::makeWaveIn("null"), platform::makeWaveOut("pulse"));
  }
  void TearDown() override { unsetenv("PULSE_SINK"); }

  // A take with no silent sample: 16 kHz 16-bit, or 8 kHz 8-bit.
  void loadTake(uint32_t rate, uint16_t bits, double length) {
    seconds = length;
    auto file = wavBytes(rate, bits, 1, size_t(rate * length) * bits / 8);
    std::mt19937 random(rate + bits);
    for (size_t i = 44; i < file.size(); ++i)
      file[i] = static_cast<uint8_t>(std::uniform_int_distribution<int>(bits == 8 ? 0x81 : 1, 0xFF)(random));
    writeFile(folder / "take.wav", file);
    ASSERT_TRUE(control->LoadWaveFile("take.wav"));
    data.assign(file.begin() + 44, file.end());
  }
  std::vector<uint8_t> opening() const { return {data.begin(), data.begin() + 64}; }
  // Runs the host loop until the end of playback; returns the time it took.
  double playToTheEnd(Clock::time_point started, int events) {
    while (log.count(kEventEndPlay) < events && Clock::now() - started < std::chrono::seconds(10))
      apartment.runOnce(std::chrono::milliseconds(1));
    return std::chrono::duration<double>(Clock::now() - started).count();
  }
  void expectWholeTakeAt(const std::vector<uint8_t>& captured, size_t at) {
    ASSERT_LE(at + data.size(), captured.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), captured.begin() + long(at))) << "the take played bit for bit";
  }
};

TEST_F(PulsePlayback, TheTakePlaysExactlyAndEndsOnce) {
  loadTake(16000, 16, 0.75);
  MonitorCapture monitor("ci_sink", PA_SAMPLE_S16LE, 16000);
  pumpFor(200);
  const auto started = Clock::now();
  control->StartPlay();
  const double took = playToTheEnd(started, 1);
  ASSERT_EQ(log.count(kEventEndPlay), 1);
  // After the last sample was heard, within a timer period plus the server's latency (with room for a busy machine).
  EXPECT_GE(took, seconds - 0.02);
  EXPECT_LE(took, seconds + 0.01 + 0.3);
  pumpFor(300);
  EXPECT_EQ(log.count(kEventEndPlay), 1);
  const auto& captured = monitor.stop();
  const auto at = findAll(captured, opening());
  ASSERT_EQ(at.size(), 1u);
  expectWholeTakeAt(captured, at[0]);
}

TEST_F(PulsePlayback, RestartAndStopThenStartPlayFromTheBeginning) {
  loadTake(16000, 16, 0.5);
  MonitorCapture monitor("ci_sink", PA_SAMPLE_S16LE, 16000);
  pumpFor(200);
  control->StartPlay();
  pumpFor(150);
  auto restarted = Clock::now();
  control->StartPlay();  // restart: no event for the first start
  const double took = playToTheEnd(restarted, 1);
  ASSERT_EQ(log.count(kEventEndPlay), 1);
  EXPECT_GE(took, seconds - 0.02);

  control->StartPlay();
  pumpFor(150);
  control->StopPlay();
  EXPECT_EQ(log.count(kEventEndPlay), 2);
  pumpFor(100);
  restarted = Clock::now();
  control->StartPlay();
  EXPECT_GE(playToTheEnd(restarted, 3), seconds - 0.02);
  pumpFor(300);
  EXPECT_EQ(log.count(kEventEndPlay), 3);

  // Four starts; the second and the fourth played the whole take.
  const auto& captured = monitor.stop();
  const auto at = findAll(captured, opening());
  ASSERT_EQ(at.size(), 4u);
  expectWholeTakeAt(captured, at[1]);
  expectWholeTakeAt(captured, at[3]);
}

TEST_F(PulsePlayback, AnEightKilohertzTakePlaysAtItsRate) {
  // 8-bit samples become (b - 128) × 256, which an 8-bit sink gives back as b.
  setenv("PULSE_SINK", "ci_sink_u8", 1);
  loadTake(8000, 8, 0.5);
  MonitorCapture monitor("ci_sink_u8", PA_SAMPLE_U8, 8000);
  pumpFor(200);
  const auto started = Clock::now();
  control->StartPlay();
  EXPECT_EQ(control->player().rate(), 8000);
  EXPECT_GE(playToTheEnd(started, 1), seconds - 0.02);
  pumpFor(300);
  const auto& captured = monitor.stop();
  const auto at = findAll(captured, opening());
  ASSERT_EQ(at.size(), 1u);
  expectWholeTakeAt(captured, at[0]);
}

}  // namespace
}  // namespace quillo::testing
