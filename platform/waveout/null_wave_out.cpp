#include "null_wave_out.h"

#include <algorithm>
#include <chrono>
#include <fstream>

namespace quillo::platform {

namespace {

using Clock = std::chrono::steady_clock;

class NullWaveOutDevice final : public WaveOutDevice {
 public:
  NullWaveOutDevice(const WaveFormat& format, const std::string& recordPath) : format_(format) {
    if (!recordPath.empty()) record_.open(recordPath, std::ios::binary | std::ios::trunc);
  }

  bool reset() override {
    queued_ = 0;
    playedBefore_ = 0;
    running_ = false;
    paused_ = false;
    return true;
  }
  bool prepare(WaveBuffer& buffer) override { return buffer.prepared = true; }
  bool write(WaveBuffer& buffer) override {
    if (!buffer.prepared) return false;
    if (record_.is_open()) record_.write(buffer.data, buffer.length).flush();
    queued_ += buffer.length / std::max<uint16_t>(format_.blockAlign, 1);
    if (!paused_ && !running_) startClock();
    return true;
  }
  bool pause() override {
    playedBefore_ = position();
    running_ = false;
    paused_ = true;
    return true;
  }
  int64_t position() override {
    int64_t played = playedBefore_;
    if (running_) {
      const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started_).count();
      played += elapsed * format_.samplesPerSec / 1'000'000;
    }
    return std::min(played, queued_);
  }

 private:
  void startClock() {
    started_ = Clock::now();
    running_ = true;
  }

  WaveFormat format_;
  std::ofstream record_;
  int64_t queued_ = 0;        // samples written since the reset
  int64_t playedBefore_ = 0;  // samples played before the clock last started
  Clock::time_point started_;
  bool running_ = false;
  bool paused_ = false;
};

class NullWaveOut final : public WaveOut {
 public:
  explicit NullWaveOut(std::string recordPath) : recordPath_(std::move(recordPath)) {}
  std::unique_ptr<WaveOutDevice> open(int id, const WaveFormat& format) override {
    if (id != 0 || format.samplesPerSec <= 0) {
      fail({"open output " + std::to_string(id), 0, id != 0 ? "no such device" : "no sample rate"});
      return nullptr;
    }
    return std::make_unique<NullWaveOutDevice>(format, recordPath_);
  }

 private:
  std::string recordPath_;
};

}  // namespace

std::unique_ptr<WaveOut> makeNullWaveOut(const std::string& recordPath) {
  return std::make_unique<NullWaveOut>(recordPath);
}

}  // namespace quillo::platform
