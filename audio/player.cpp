#include "player.h"

#include <cstring>
#include <limits>
#include <new>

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

void Player::play(const int16_t* samples, int32_t count) {
  if (!device_) return;
  device_->reset();
  // The device may still hold the old copy until the reset above; only now is it free.
  copy_.reset(new (std::nothrow) int16_t[count > 0 ? size_t(count) : 1]);
  if (!copy_) return;
  std::memcpy(copy_.get(), samples, 2 * size_t(count));
  header_ = {};
  header_.data = reinterpret_cast<char*>(copy_.get());
  header_.length = 2 * uint32_t(count);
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
  copy_.reset();
}

}  // namespace quillo::audio
