#include "sample_conversion.h"

#include <cmath>
#include <cstring>

namespace quillo::audio {

int16_t floatSampleTo16(float f) {
  const double scaled = static_cast<double>(f) * 32267.0;
  if (std::isnan(scaled)) return 0;
  int32_t whole;
  if (scaled >= 2147483647.0) whole = INT32_MAX;
  else if (scaled <= -2147483648.0) whole = INT32_MIN;
  else whole = static_cast<int32_t>(scaled);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole)));
}

void convertBlock(const uint16_t* words, int32_t wordCount, int bitsPerSample, std::vector<int16_t>& out) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(words);
  const size_t at = out.size();
  if (bitsPerSample == 8) {
    out.resize(at + 2 * size_t(wordCount));
    for (int32_t i = 0; i < 2 * wordCount; ++i) out[at + i] = static_cast<int16_t>((bytes[i] - 128) * 256);
  } else if (bitsPerSample == 32) {
    out.resize(at + wordCount / 2);
    for (int32_t i = 0; i < wordCount / 2; ++i) {
      float f;
      std::memcpy(&f, bytes + 4 * size_t(i), 4);
      out[at + i] = floatSampleTo16(f);
    }
  } else {
    out.resize(at + wordCount);
    // An empty block may meet an empty vector, whose data() is null: memcpy must not see it.
    if (wordCount > 0) std::memcpy(out.data() + at, words, 2 * size_t(wordCount));
  }
}

}  // namespace quillo::audio
