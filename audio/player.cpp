#include "player.h"

#include <limits>

namespace quillo::audio {

Player::Player(std::unique_ptr<platform::WaveOut> output) : output_(std::move(output)) { open(); }

Player::~Player() { close(); }

void Player::open() {
  if (!output_) return;
  platform::WaveFormat format;
  format.formatTag = platform::kWaveFormatPcm;
  format.channels = 1;
  format.bitsPerSample = 16;
  format.blockAlign = 2;
  format.samplesPerSec = rate_;
  // In 64 bits: the 32-bit field wraps for absurd rates instead of overflowing.
  format.avgBytesPerSec = static_cast<int32_t>(static_cast<uint32_t>(int64_t{2} * rate_));
  device_ = output_->open(0, format);
}

void Player::setRate(int32_t rate) {
  if (rate == rate_) return;
  close();
  rate_ = rate;
  open();
}

void Player::play(std::vector<int16_t> samples) {
  if (!device_) return;
  device_->reset();
  // The device may still hold the old samples until the reset above; only now are they free.
  playing_ = std::move(samples);
  header_ = {};
  header_.data = reinterpret_cast<char*>(playing_.data());
  header_.length = 2 * uint32_t(playing_.size());
  if (device_->prepare(header_)) device_->write(header_);
}

void Player::pause() {
  if (device_) device_->pause();
}

int64_t Player::position() { return device_ ? device_->position() : std::numeric_limits<int64_t>::max(); }

void Player::close() {
  if (device_) {
    device_->reset();
    device_.reset();
  }
  playing_.clear();
}

}  // namespace quillo::audio
