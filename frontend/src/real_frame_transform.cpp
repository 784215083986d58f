#include "featfront/real_frame_transform.h"

#include <immintrin.h>

#include <cmath>
#include <numbers>

#include "featfront/avx2_dispatch.h"

namespace featfront {
namespace {

// lines[k] for k = klo .. khi from the half-size transform z (interleaved,
// `half` points) and the twiddles. With j = k - 1 and r = half - j (both in
// 1 .. half - 1), the sum S = Z[j] + conj Z[r] and difference D = Z[j] - conj Z[r]
// give 2 X[j] = S + T[j] D; the factor 2 leaves as 1/4 of the power (or 1/2 of
// the magnitude), exactly.
template <bool kPower>
[[gnu::always_inline]] inline void halfTransformLines(const float* z, int half, const float* tRe, const float* tIm,
                                                      int klo, int khi, float* lines) {
  for (int k = klo; k <= khi; ++k) {
    const int j = k - 1;
    const int r = half - j;
    const float sRe = z[2 * j] + z[2 * r];
    const float sIm = z[2 * j + 1] - z[2 * r + 1];
    const float dRe = z[2 * j] - z[2 * r];
    const float dIm = z[2 * j + 1] + z[2 * r + 1];
    const float xRe = sRe + (tRe[j] * dRe - tIm[j] * dIm);
    const float xIm = sIm + (tRe[j] * dIm + tIm[j] * dRe);
    const float twicePower = xRe * xRe + xIm * xIm;
    lines[k] = kPower ? 0.25f * twicePower : 0.5f * std::sqrt(twicePower);
  }
}

// The real and imaginary parts of the eight complex values at z, in order.
[[gnu::target("avx2"), gnu::always_inline]] inline void deinterleaved8(const float* z, __m256& re, __m256& im) {
  const __m256 a = _mm256_loadu_ps(z);
  const __m256 b = _mm256_loadu_ps(z + 8);
  // The shuffles take pairs from each 128-bit half: values 0 1 4 5 2 3 6 7.
  re = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(a, b, 0x88)), 0xD8));
  im = _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(_mm256_shuffle_ps(a, b, 0xDD)), 0xD8));
}

// Eight lines at a time, each value rounded as the plain loop rounds it: the
// compiler does not vectorise the loop's backward, interleaved reads itself.
template <bool kPower>
[[gnu::target("avx2")]] void halfTransformLinesAvx2(const float* z, int half, const float* tRe, const float* tIm,
                                                    int klo, int khi, float* lines) {
  const __m256i backwards = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  int k = klo;
  for (; k + 8 <= khi + 1; k += 8) {
    const int j = k - 1;
    __m256 aRe, aIm, bRe, bIm;
    deinterleaved8(z + 2 * j, aRe, aIm);
    deinterleaved8(z + 2 * (half - j - 7), bRe, bIm);
    bRe = _mm256_permutevar8x32_ps(bRe, backwards);
    bIm = _mm256_permutevar8x32_ps(bIm, backwards);
    const __m256 sRe = _mm256_add_ps(aRe, bRe);
    const __m256 sIm = _mm256_sub_ps(aIm, bIm);
    const __m256 dRe = _mm256_sub_ps(aRe, bRe);
    const __m256 dIm = _mm256_add_ps(aIm, bIm);
    const __m256 wRe = _mm256_loadu_ps(tRe + j);
    const __m256 wIm = _mm256_loadu_ps(tIm + j);
    const __m256 xRe = _mm256_add_ps(sRe, _mm256_sub_ps(_mm256_mul_ps(wRe, dRe), _mm256_mul_ps(wIm, dIm)));
    const __m256 xIm = _mm256_add_ps(sIm, _mm256_add_ps(_mm256_mul_ps(wRe, dIm), _mm256_mul_ps(wIm, dRe)));
    const __m256 twicePower = _mm256_add_ps(_mm256_mul_ps(xRe, xRe), _mm256_mul_ps(xIm, xIm));
    _mm256_storeu_ps(lines + k, kPower ? _mm256_mul_ps(_mm256_set1_ps(0.25f), twicePower)
                                       : _mm256_mul_ps(_mm256_set1_ps(0.5f), _mm256_sqrt_ps(twicePower)));
  }
  halfTransformLines<kPower>(z, half, tRe, tIm, k, khi, lines);
}

using LinesLoop = void (*)(const float*, int, const float*, const float*, int, int, float*);

// The power and the magnitude loops in the widest form the processor runs.
struct LinesLoops {
  LinesLoop power;
  LinesLoop magnitude;
};
const LinesLoops& linesLoops() {
  static const LinesLoops best =
      withAvx2Else(LinesLoops{&halfTransformLinesAvx2<true>, &halfTransformLinesAvx2<false>},
                   LinesLoops{&halfTransformLines<true>, &halfTransformLines<false>});
  return best;
}

}  // namespace

std::unique_ptr<RealFrameTransform> RealFrameTransform::create(int size) {
  std::unique_ptr<FFT_SSE> fft = FFT_SSE::create(size / 2);
  if (!fft) return nullptr;
  return std::unique_ptr<RealFrameTransform>(new RealFrameTransform(std::move(fft)));
}

RealFrameTransform::RealFrameTransform(std::unique_ptr<FFT_SSE> fft) : fft_(std::move(fft)) {
  const int half = fft_->size();
  twiddleRe_.resize(half);
  twiddleIm_.resize(half);
  for (int k = 0; k < half; ++k) {
    const double angle = std::numbers::pi * k / half;
    twiddleRe_[k] = static_cast<float>(-std::sin(angle));
    twiddleIm_[k] = static_cast<float>(-std::cos(angle));
  }
}

void RealFrameTransform::lines(int klo, int khi, bool power, float* lines) {
  const float* z = &fft_->execute()[0][0];
  const LinesLoops& loops = linesLoops();
  (power ? loops.power : loops.magnitude)(z, fft_->size(), twiddleRe_.data(), twiddleIm_.data(), klo, khi, lines);
}

}  // namespace featfront
