#include "featfront/autocorrelation.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <utility>

namespace featfront {
namespace {

constexpr int kLagsPerVector = 4;
constexpr int kTileVectors = 12;  // accumulators kept in registers
constexpr int kTileLags = kLagsPerVector * kTileVectors;

// Lags l0 .. l0 + 4V - 1 at once: each p[i] is broadcast and multiplied into
// V vectors of consecutive q values, over the i for which some lag of the
// tile reaches q's non-zero span.
template <int V>
__attribute__((target("avx2,fma"))) void lagTile(const double* p, const double* q, int iBegin, int iEnd,
                                                 int l0, double* out) {
  __m256d acc[V];
#pragma GCC unroll 16
  for (int v = 0; v < V; ++v) acc[v] = _mm256_setzero_pd();
  const double* base = q + l0;
  for (int i = iBegin; i < iEnd; ++i) {
    const __m256d pi = _mm256_broadcast_sd(p + i);
#pragma GCC unroll 16
    for (int v = 0; v < V; ++v) {
      acc[v] = _mm256_fmadd_pd(pi, _mm256_loadu_pd(base + i + kLagsPerVector * v), acc[v]);
    }
  }
#pragma GCC unroll 16
  for (int v = 0; v < V; ++v) _mm256_storeu_pd(out + l0 + kLagsPerVector * v, acc[v]);
}

template <int... V>
constexpr auto makeTiles(std::integer_sequence<int, V...>) {
  using Tile = void (*)(const double*, const double*, int, int, int, double*);
  return std::array<Tile, sizeof...(V)>{&lagTile<V + 1>...};
}

__attribute__((target("avx2,fma"))) void crossSumsWithAvx2(const double* p, const double* q, int count,
                                                             int qLo, int qHi, int maxLag, double* out) {
  static constexpr auto tiles = makeTiles(std::make_integer_sequence<int, kTileVectors>{});
  // Whole vectors may run past maxLag; those extra lags land in `all`.
  double all[kMaxLagLimit + 1 + kTileLags];
  const int lags = maxLag + 1;
  for (int l0 = 0; l0 < lags; l0 += kTileLags) {
    const int vectors = std::min(kTileVectors, (lags - l0 + kLagsPerVector - 1) / kLagsPerVector);
    const int iBegin = std::clamp(qLo - (l0 + kLagsPerVector * vectors - 1), 0, count);
    const int iEnd = std::clamp(qHi - l0, iBegin, count);
    tiles[vectors - 1](p, q, iBegin, iEnd, l0, all);
  }
  std::copy(all, all + lags, out);
}

}  // namespace

void crossSumsScalar(const double* p, const double* q, int count, int qLo, int qHi, int maxLag, double* out) {
  for (int lag = 0; lag <= maxLag; ++lag) {
    double sum = 0;
    const int from = std::clamp(qLo - lag, 0, count);
    const int to = std::clamp(qHi - lag, from, count);
    for (int i = from; i < to; ++i) sum += p[i] * q[i + lag];
    out[lag] = sum;
  }
}

CrossSumFn crossSumsAvx2() {
  __builtin_cpu_init();
  const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return supported ? &crossSumsWithAvx2 : nullptr;
}

CrossSumFn bestCrossSums() {
  static const CrossSumFn best = [] {
    const CrossSumFn avx2 = crossSumsAvx2();
    return avx2 != nullptr ? avx2 : &crossSumsScalar;
  }();
  return best;
}

void windowAutocorrelation(const int16_t* x, int window, int maxLag, double* r) {
  for (int lag = 0; lag <= maxLag; ++lag) {
    int64_t sum = 0;
    for (int i = 0; i + lag < window; ++i) sum += int64_t{x[i]} * x[i + lag];
    r[lag] = static_cast<double>(sum);
  }
}

WindowAutocorrelator::WindowAutocorrelator(int blockLength, int maxLag, CrossSumFn crossSums)
    : blockLength_(blockLength),
      maxLag_(maxLag),
      lags_(maxLag + 1),
      stride_(2 * kGuard + blockLength),
      crossSums_(crossSums),
      isolated_(3 * static_cast<std::size_t>(stride_), 0.0),
      within_(3 * static_cast<std::size_t>(lags_)),
      next_(3 * static_cast<std::size_t>(lags_)),
      afterNext_(3 * static_cast<std::size_t>(lags_)),
      result_(lags_) {}

void WindowAutocorrelator::addBlock(const int16_t* block, int m) {
  double* current = isolated(m);
  for (int i = 0; i < blockLength_; ++i) current[i] = block[i];
  const int b = blockLength_;
  // Products of block m with itself, of block m - 1 with m, of block m - 2 with m.
  crossSums_(current, current, b, 0, b, maxLag_, sums(within_, m));
  if (m >= 1) crossSums_(isolated(m - 1), current - b, b, b, 2 * b, maxLag_, sums(next_, m - 1));
  if (m >= 2) crossSums_(isolated(m - 2), current - 2 * b, b, 2 * b, 3 * b, maxLag_, sums(afterNext_, m - 2));
}

const double* WindowAutocorrelator::window(int j) {
  const double* z0 = sums(within_, j - 1);
  const double* c10 = sums(next_, j - 1);
  const double* c20 = sums(afterNext_, j - 1);
  const double* z1 = sums(within_, j);
  const double* c11 = sums(next_, j);
  const double* z2 = sums(within_, j + 1);
  for (int lag = 0; lag < lags_; ++lag) {
    result_[lag] = z0[lag] + c10[lag] + c20[lag] + z1[lag] + c11[lag] + z2[lag];
  }
  return result_.data();
}

}  // namespace featfront
