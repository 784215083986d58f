// A wave output that plays nothing and keeps a log of what it was asked;
// its position is set by the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/waveout/wave_out.h"

namespace quillo::testing {

struct FakeWaveOutLog {
  std::vector<int32_t> openedRates;
  int closes = 0;
  bool refuseOpen = false;
  std::vector<std::string> calls;           // "reset", "prepare", "write", "pause"
  std::vector<std::vector<int16_t>> written;  // the samples of each write
  int64_t position = 0;
};

class FakeWaveOut final : public platform::WaveOut {
 public:
  explicit FakeWaveOut(std::shared_ptr<FakeWaveOutLog> log) : log_(std::move(log)) {}
  std::unique_ptr<platform::WaveOutDevice> open(int id, const platform::WaveFormat& format) override;

 private:
  std::shared_ptr<FakeWaveOutLog> log_;
};

}  // namespace quillo::testing
