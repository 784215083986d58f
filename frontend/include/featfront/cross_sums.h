// Exact cross sums of 16-bit blocks, the inner work of the pitch tracker's
// autocorrelation: out[L] = sum over i = 0 .. count - 1 of p[i] * q(i + L) for
// L = 0 .. maxLag, where q(t) is qBlock[t - offset] for t in
// [offset, offset + qLength) and 0 elsewhere. Every product of two 16-bit
// samples and every sum of up to kMaxBlockLength of them is an integer below
// 2^53 in magnitude, so each version delivers the same exact doubles.
#pragma once

#include <cstdint>

namespace featfront {

inline constexpr int kMaxBlockLength = 256;
inline constexpr int kMaxLagLimit = 200;
// out has room for maxLag + 1 + kCrossSumsSlack values: the vector versions
// write whole vectors of lags, past maxLag into that room.
inline constexpr int kCrossSumsSlack = 32;

using CrossSumFn = void (*)(const int16_t* p, int count, const int16_t* qBlock, int qLength, int offset,
                            int maxLag, double* out);

// Reference version in int64.
void crossSumsScalar(const int16_t* p, int count, const int16_t* qBlock, int qLength, int offset, int maxLag,
                     double* out);
// AVX2/FMA over exact doubles; null when the processor lacks AVX2 or FMA.
CrossSumFn crossSumsAvx2();
// AVX-512 VNNI over 16-bit pairs in 32-bit lanes; null without AVX-512 VNNI.
CrossSumFn crossSumsVnni();
// The fastest version the processor runs.
CrossSumFn bestCrossSums();

}  // namespace featfront
