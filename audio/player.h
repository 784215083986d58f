// The player: owns the output device and the one buffer being played. The
// whole take goes to the device as one buffer; its owner polls the position.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/waveout/wave_out.h"

namespace quillo::audio {

class Player {
 public:
  static constexpr int32_t kDefaultRate = 16000;

  // Opens the output device at 16000 Hz; a refusal leaves the player silent.
  explicit Player(std::unique_ptr<platform::WaveOut> output);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Reopens the device at `rate` unless it is open for that rate already.
  void setRate(int32_t rate);
  // Plays `samples`, after discarding anything queued or playing; keeps
  // them until the next play or close.
  void play(std::vector<int16_t> samples);
  void pause();
  // Samples played since the last play. Without a device everything counts
  // as played at once, so a silent playback still comes to its end.
  int64_t position();
  void close();

  int32_t rate() const { return rate_; }
  bool deviceOpen() const { return device_ != nullptr; }

 private:
  void open();

  std::unique_ptr<platform::WaveOut> output_;
  int32_t rate_ = kDefaultRate;
  std::unique_ptr<platform::WaveOutDevice> device_;
  std::vector<int16_t> playing_;
  platform::WaveBuffer header_;
};

}  // namespace quillo::audio
