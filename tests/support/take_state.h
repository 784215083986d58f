// Takes in the states the control's own steps leave them in, made through
// those steps, for tests of what reads a take.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/take.h"

namespace quillo::testing {

// As a recording of `samples` at `rate`, 16 bits, leaves the take: its wave
// is the samples behind a header.
inline void recordTake(audio::Take& take, const std::vector<int16_t>& samples, uint32_t rate = 16000) {
  audio::TakeGuard guard(take.lock());
  take.header() = audio::WavHeader::defaults();
  take.header().setFormat(rate, 16);
  take.clear();
  take.append(reinterpret_cast<const uint16_t*>(samples.data()), static_cast<int32_t>(samples.size()));
  take.endRecording(take.sampleCount());
}

// 16-bit `samples` at `rate` beside a wave of `waveCount` words, or no wave:
// as a loaded file's wave followed by the blocks of a new recording leaves it.
inline void setTake(audio::Take& take, uint32_t rate, const std::vector<int16_t>& samples,
                    std::optional<int32_t> waveCount) {
  audio::TakeGuard guard(take.lock());
  audio::WavHeader header = take.header();
  header.setFormat(rate, 16);
  take.startLoaded(header, waveCount.value_or(0));
  if (!waveCount) take.dropWave();
  take.append(reinterpret_cast<const uint16_t*>(samples.data()), static_cast<int32_t>(samples.size()));
}

// Copies, for comparing with expected values.
inline std::vector<int16_t> samplesOf(const audio::Take& take) {
  audio::TakeGuard guard(take.lock());
  return {take.samples().begin(), take.samples().end()};
}
inline std::vector<uint8_t> bytesOf(const audio::Take& take) {
  audio::TakeGuard guard(take.lock());
  return {take.bytes().begin(), take.bytes().end()};
}

}  // namespace quillo::testing
