/*
 * Steps a fixed-seed 32-bit generator once per sample, so equal input gives equal output; null
 * samples give an empty copy.
 */
#include "dither.h"

#include <algorithm>

namespace quillo::engines {

std::vector<int16_t> dithered(const int16_t* samples, size_t count) {
  std::vector<int16_t> out(samples ? count : 0);
  uint32_t state = 0x2545F491u;
  for (size_t i = 0; i < out.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    const int32_t dither = int32_t(state >> 30) % 3 - 1;
    // Clamping keeps 32767 + 1 from wrapping to -32768.
    out[i] = int16_t(std::clamp<int32_t>(samples[i] + dither, INT16_MIN, INT16_MAX));
  }
  return out;
}

}  // namespace quillo::engines
