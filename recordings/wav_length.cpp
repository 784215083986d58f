#include "wav_length.h"

#include <algorithm>
#include <cmath>

namespace quillo::recordings {

int32_t truncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(value), double{INT32_MIN}, double{INT32_MAX}));
}

int32_t wavLengthMs(int64_t dataBytes, const audio::WavHeader& header) {
  const double rate = std::max<uint32_t>(header.sampleRate, 1);
  const double bytesPerSample = std::max(header.bitsPerSample / 8, 1);
  return truncateToInt32(static_cast<double>(dataBytes) * 1000.0 / rate / bytesPerSample);
}

int32_t loadDurationMs(int32_t words, const audio::WavHeader& header) {
  // 0 bits per sample gives an infinite (or, for no words, no) number: the
  // store then keeps its capacity, as for any duration out of its range.
  const double playing = header.sampleRate > 1000
                             ? static_cast<double>(words) * 16000.0 / header.sampleRate / header.bitsPerSample
                             : 1000.0;
  return truncateToInt32(playing + 2.0);
}

}  // namespace quillo::recordings
