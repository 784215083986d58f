#include "take.h"

#include <algorithm>

#include "sample_conversion.h"

namespace quillo::audio {

void Take::reserve(size_t samples) {
  const size_t bytes = samples * std::max<uint16_t>(header_.bitsPerSample / 8, 1);
  words_.reserve((bytes + 1) / 2);
  if (header_.bitsPerSample != 16) converted_.reserve(samples);
}

void Take::clear() {
  words_.clear();
  converted_.clear();
  wordsAreSamples_ = true;
}

std::span<const int16_t> Take::append(const uint16_t* words, int32_t wordCount) {
  const size_t before = sampleCount();
  const size_t at = words_.size();
  // 16-bit words read as the signed samples they are.
  const auto* block = reinterpret_cast<const int16_t*>(words);
  words_.insert(words_.end(), block, block + wordCount);
  if (wordsAreSamples_ && header_.bitsPerSample != 16) {
    // From here on the samples are held apart from the words.
    converted_.assign(words_.begin(), words_.begin() + std::ptrdiff_t(at));
    wordsAreSamples_ = false;
  }
  if (!wordsAreSamples_) convertBlock(words, wordCount, header_.bitsPerSample, converted_);
  return samples().subspan(before);
}

void Take::startLoaded(const WavHeader& header, int32_t dataWords) {
  header_ = header;
  clear();
  setWave(dataWords);
}

}  // namespace quillo::audio
