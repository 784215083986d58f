#include "sample_store.h"

#include <algorithm>
#include <cstdlib>

namespace quillo::audio {

SampleStore::SampleStore() : ring_(kWindowLength) {}

void SampleStore::setDuration(int32_t ms) {
  if (ms > 1000 && ms < 610000) capacity_ = ms * 16;
}

void SampleStore::setLengthAndRate(int32_t ms, int32_t rate) {
  // In 64 bits, then kept to 32 as the field is: absurd rates must not be undefined behaviour.
  const int64_t perMs = rate / 1000;
  const int64_t capacity = ms > 1000 ? int64_t{ms} * perMs : perMs * 1000;
  capacity_ = static_cast<int32_t>(std::clamp<int64_t>(capacity, INT32_MIN, INT32_MAX));
}

void SampleStore::reset() {
  stored_ = 0;
  oversized_.clear();
  recentLength_ = 0;
  ringEnd_ = 0;
  markerOn_ = false;
}

bool SampleStore::append(const int16_t* samples, int32_t count) {
  const double stored = static_cast<double>(stored_);
  progress_ = capacity_ > 0 ? static_cast<float>(std::min(1.0, (stored + count) / capacity_)) : 1.0f;

  int peak = 0;
  for (int32_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  level_ = std::min(1.0f, static_cast<float>(peak) / 32000.0f);

  if (count >= kWindowLength) {
    oversized_.assign(samples, samples + count);
    recentLength_ = count;
  } else {
    if (!oversized_.empty()) {  // back to the ring, starting from the last full window
      std::copy(oversized_.end() - kWindowLength, oversized_.end(), ring_.begin());
      oversized_.clear();
      ringEnd_ = 0;
      recentLength_ = kWindowLength;
    }
    const int32_t first = std::min(count, kWindowLength - ringEnd_);
    std::copy_n(samples, first, ring_.begin() + ringEnd_);
    std::copy_n(samples + first, count - first, ring_.begin());
    ringEnd_ = (ringEnd_ + count) % kWindowLength;
    recentLength_ = std::min(recentLength_ + count, kWindowLength);
  }

  stored_ += count;
  return stored_ < capacity_;
}

std::pair<std::span<const int16_t>, std::span<const int16_t>> SampleStore::recentWindow() const {
  if (!oversized_.empty()) return {std::span<const int16_t>(oversized_), {}};
  const int32_t start = (ringEnd_ - recentLength_ + kWindowLength) % kWindowLength;
  const int32_t firstRun = std::min(recentLength_, kWindowLength - start);
  return {std::span<const int16_t>(ring_.data() + start, firstRun),
          std::span<const int16_t>(ring_.data(), recentLength_ - firstRun)};
}

}  // namespace quillo::audio
