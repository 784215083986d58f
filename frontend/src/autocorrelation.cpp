#include "featfront/autocorrelation.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <utility>

namespace featfront {
namespace {

constexpr int kLagsPerVector = 4;
constexpr int kTileVectors = 12;  // accumulators kept in registers
constexpr int kPadding = kMaxLagLimit + kLagsPerVector * kTileVectors;

// Lags l0 .. l0 + 4V - 1 at once: each sample of the zero-padded window is
// broadcast and multiplied into V vectors of consecutive lags. Samples past
// window - l0 meet only padding and are skipped.
template <int V>
__attribute__((target("avx2,fma"))) void lagTile(const double* w, int window, int l0, double* out) {
  __m256d acc[V];
  for (int v = 0; v < V; ++v) acc[v] = _mm256_setzero_pd();
  const double* base = w + l0;
  for (int i = 0; i < window - l0; ++i) {
    const __m256d xi = _mm256_broadcast_sd(w + i);
    for (int v = 0; v < V; ++v) {
      acc[v] = _mm256_fmadd_pd(xi, _mm256_loadu_pd(base + i + kLagsPerVector * v), acc[v]);
    }
  }
  for (int v = 0; v < V; ++v) _mm256_storeu_pd(out + l0 + kLagsPerVector * v, acc[v]);
}

template <int... V>
constexpr auto makeTiles(std::integer_sequence<int, V...>) {
  using Tile = void (*)(const double*, int, int, double*);
  return std::array<Tile, sizeof...(V)>{&lagTile<V + 1>...};
}

__attribute__((target("avx2,fma"))) void autocorrelateWithAvx2(const int16_t* x, int window,
                                                                 int maxLag, double* r) {
  alignas(32) double w[kMaxWindow + kPadding];
  for (int i = 0; i < window; ++i) w[i] = x[i];
  std::fill(w + window, w + window + kPadding, 0.0);
  static constexpr auto tiles = makeTiles(std::make_integer_sequence<int, kTileVectors>{});
  // Whole vectors may run past maxLag; those extra lags land in `all`.
  double all[kMaxLagLimit + 1 + kLagsPerVector * kTileVectors];
  const int lags = maxLag + 1;
  for (int l0 = 0; l0 < lags; l0 += kLagsPerVector * kTileVectors) {
    const int vectors = std::min(kTileVectors, (lags - l0 + kLagsPerVector - 1) / kLagsPerVector);
    tiles[vectors - 1](w, window, l0, all);
  }
  std::copy(all, all + lags, r);
}

}  // namespace

void autocorrelateScalar(const int16_t* x, int window, int maxLag, double* r) {
  for (int lag = 0; lag <= maxLag; ++lag) {
    int64_t sum = 0;
    for (int i = 0; i + lag < window; ++i) sum += int64_t{x[i]} * x[i + lag];
    r[lag] = static_cast<double>(sum);
  }
}

AutocorrelationFn autocorrelateAvx2() {
  __builtin_cpu_init();
  const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return supported ? &autocorrelateWithAvx2 : nullptr;
}

AutocorrelationFn bestAutocorrelation() {
  static const AutocorrelationFn best = [] {
    const AutocorrelationFn avx2 = autocorrelateAvx2();
    return avx2 != nullptr ? avx2 : &autocorrelateScalar;
  }();
  return best;
}

}  // namespace featfront
