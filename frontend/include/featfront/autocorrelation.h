// Exact autocorrelation of a window of 16-bit samples:
// r[L] = sum over i = 0 .. window - L - 1 of x[i] * x[i + L], L = 0 .. maxLag.
// Every product and every partial sum is an integer below 2^53 in magnitude
// (window <= kMaxWindow), so the sums are exact whatever their order.
#pragma once

#include <cstdint>

namespace featfront {

inline constexpr int kMaxWindow = 768;  // three blocks of at most 256 samples
inline constexpr int kMaxLagLimit = 200;

using AutocorrelationFn = void (*)(const int16_t* x, int window, int maxLag, double* r);

// Portable reference: one int64 sum per lag.
void autocorrelateScalar(const int16_t* x, int window, int maxLag, double* r);

// AVX2/FMA version, exact as well; null when the processor lacks AVX2 or FMA.
AutocorrelationFn autocorrelateAvx2();

// The fastest exact version this processor runs.
AutocorrelationFn bestAutocorrelation();

}  // namespace featfront
