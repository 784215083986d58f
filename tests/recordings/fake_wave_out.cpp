/*
 * Records what a wave output is asked to do instead of playing it. Opening checks the format, then
 * refuses or returns a device that adds its calls to the test's log and reports the position set
 * there. The log is shared, so it outlives the device.
 */
#include "fake_wave_out.h"

#include <gtest/gtest.h>

namespace quillo::testing {

namespace {

class FakeDevice final : public platform::WaveOutDevice {
 public:
  explicit FakeDevice(std::shared_ptr<FakeWaveOutLog> log) : log_(std::move(log)) {}
  ~FakeDevice() override { ++log_->closes; }
  bool reset() override { return note("reset"); }
  bool prepare(platform::WaveBuffer& b) override {
    b.prepared = true;
    return note("prepare");
  }
  bool write(platform::WaveBuffer& b) override {
    EXPECT_TRUE(b.prepared);
    const auto* samples = reinterpret_cast<const int16_t*>(b.data);
    // The length is in bytes, two per sample. The samples are copied, so the log stays valid when
    // the caller reuses its buffer.
    log_->written.emplace_back(samples, samples + b.length / 2);
    return note("write");
  }
  bool pause() override { return note("pause"); }
  int64_t position() override { return log_->position; }

 private:
  bool note(const char* call) {
    log_->calls.emplace_back(call);
    return true;
  }
  std::shared_ptr<FakeWaveOutLog> log_;
};

}  // namespace

std::unique_ptr<platform::WaveOutDevice> FakeWaveOut::open(int id, const platform::WaveFormat& format) {
  EXPECT_EQ(id, 0);
  EXPECT_EQ(format.bitsPerSample, 16);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(format.blockAlign, 2);
  EXPECT_EQ(format.avgBytesPerSec, 2 * format.samplesPerSec);
  // A refused open leaves no entry in openedRates.
  if (log_->refuseOpen) return nullptr;
  log_->openedRates.push_back(format.samplesPerSec);
  return std::make_unique<FakeDevice>(log_);
}

}  // namespace quillo::testing
