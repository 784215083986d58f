// An 8 x 8 transpose of floats in AVX registers, for the loops that turn
// rows of one frame or window into vectors across eight of them.
#pragma once

#include <immintrin.h>

namespace featfront {

// The eight floats at rows + r * stride for r < 8, transposed: out[k] holds
// element k of every row, row r in lane r. For functions built for AVX2.
[[gnu::target("avx2"), gnu::always_inline]] inline void transposed8(const float* rows, int stride, __m256 (&out)[8]) {
  __m256 t[8];
  for (int r = 0; r < 8; r += 2) {
    const __m256 a = _mm256_loadu_ps(rows + r * stride);
    const __m256 b = _mm256_loadu_ps(rows + (r + 1) * stride);
    t[r] = _mm256_unpacklo_ps(a, b);
    t[r + 1] = _mm256_unpackhi_ps(a, b);
  }
  __m256 u[8];
  for (int h = 0; h < 8; h += 4) {
    u[h] = _mm256_shuffle_ps(t[h], t[h + 2], 0x44);
    u[h + 1] = _mm256_shuffle_ps(t[h], t[h + 2], 0xEE);
    u[h + 2] = _mm256_shuffle_ps(t[h + 1], t[h + 3], 0x44);
    u[h + 3] = _mm256_shuffle_ps(t[h + 1], t[h + 3], 0xEE);
  }
  for (int k = 0; k < 4; ++k) {
    out[k] = _mm256_permute2f128_ps(u[k], u[k + 4], 0x20);
    out[k + 4] = _mm256_permute2f128_ps(u[k], u[k + 4], 0x31);
  }
}

}  // namespace featfront
