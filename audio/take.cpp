#include "take.h"

#include <algorithm>

#include "sample_conversion.h"

namespace quillo::audio {

void Take::reserve(size_t samples) {
  samples_.reserve(samples);
  bytes_.reserve(samples * std::max<uint16_t>(header_.bitsPerSample / 8, 1));
}

void Take::clear() {
  bytes_.clear();
  samples_.clear();
}

std::span<const int16_t> Take::append(const uint16_t* words, int32_t wordCount) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(words);
  bytes_.insert(bytes_.end(), bytes, bytes + 2 * size_t(wordCount));
  const size_t before = samples_.size();
  convertBlock(words, wordCount, header_.bitsPerSample, samples_);
  return std::span<const int16_t>(samples_).subspan(before);
}

void Take::startLoaded(const WavHeader& header, int32_t dataWords) {
  header_ = header;
  clear();
  setWave(dataWords);
}

}  // namespace quillo::audio
