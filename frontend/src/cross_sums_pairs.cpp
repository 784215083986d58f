#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "featfront/cross_sum_tiles.h"

namespace featfront {
namespace {

// A vector of 16 samples of q at 2s + L, 2s + L + 1, ... holds the pairs of
// eight even lags L + 2k; one multiply-add of 16-bit pairs with the
// broadcast pair p[2s], p[2s + 1] adds step s to the sums of those lags, and
// one with p[2s - 1], p[2s] adds it to the odd lags L + 2k + 1 (the same q
// seen one sample later). A vector of q thus serves 16 lags.
constexpr int kLagsPerVector = 16;
constexpr int kTileVectors = 3;  // 2 to 4 measure alike on Zen 3
constexpr int kPad = kLagsPerVector * kTileVectors + 8;
static_assert(kLagsPerVector - 1 <= kCrossSumsSlack);
static_assert(kPad >= 16);  // the energy bound reads whole vectors

// Why the 32-bit lanes are exact. Each lane adds products p[i] q(i + L) of a
// single lag L, in 32-bit arithmetic that wraps modulo 2^32 (the
// multiply-add's own pair sum included: its one case beyond 2^31 - 1, all
// four samples -32768, wraps to -2^31, which is the same modulo 2^32). So a
// lane ends holding its true sum S modulo 2^32, and S itself when
// |S| <= 2^31 - 1. By the Cauchy-Schwarz inequality
// |S| <= sqrt(Ep) sqrt(Eq), with Ep the sum of p[i]^2 over the i whose
// products with some lag up to maxLag can be non-zero and Eq that of q(t)^2
// over the t those products reach (any other product is 0); so any bounds
// Ep <= 256 P and Eq <= 256 Q with 2^16 P Q <= (2^31 - 1)^2 prove every
// wanted lane exact, whatever the order of the additions. (Lanes of lags
// past maxLag fill the slack and are not read.)
constexpr int kEnergyShift = 8;
bool withinBound(int64_t p, int64_t q) {
  constexpr unsigned __int128 kExactLimit = static_cast<unsigned __int128>(0x7fffffffu) * 0x7fffffffu;
  return (static_cast<unsigned __int128>(p) * static_cast<uint64_t>(q) << (2 * kEnergyShift)) <= kExactLimit;
}

// P for the samples x[begin, end) (x readable to end + 15): each pair's
// x[i]^2 + x[i + 1]^2 (at most 2^31, as an unsigned lane) rounded up in units
// of 256, at most 2^23, and added in 32-bit lanes: at most
// kMaxBlockLength / 16 of them to a lane, at most 2^27.
[[gnu::target("avx2")]] int64_t energyBound(const int16_t* x, int begin, int end) {
  const __m256i roundUp = _mm256_set1_epi32((1 << kEnergyShift) - 1);
  const __m256i lane = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m256i sum = _mm256_setzero_si256();
  for (int i = begin; i < end; i += 16) {
    const __m256i inRange = _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<int16_t>(end - i)), lane);
    const __m256i v = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(x + i)), inRange);
    const __m256i squares = _mm256_add_epi32(_mm256_madd_epi16(v, v), roundUp);
    sum = _mm256_add_epi32(sum, _mm256_srli_epi32(squares, kEnergyShift));
  }
  alignas(32) int32_t lanes[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sum);
  int64_t total = 0;
  for (const int32_t l : lanes) total += l;
  return total;
}

// Eight 32-bit sums of even lags and eight of the odd lags after them as 16
// doubles in lag order.
[[gnu::target("avx2"), gnu::always_inline]] inline void storeLags(__m256i even, __m256i odd, double* out) {
  const __m256i low = _mm256_unpacklo_epi32(even, odd);   // lags 0-3 | 8-11
  const __m256i high = _mm256_unpackhi_epi32(even, odd);  // lags 4-7 | 12-15
  const __m256i first = _mm256_permute2x128_si256(low, high, 0x20);
  const __m256i second = _mm256_permute2x128_si256(low, high, 0x31);
  const __m256d sums[4] = {_mm256_cvtepi32_pd(_mm256_castsi256_si128(first)),
                           _mm256_cvtepi32_pd(_mm256_extracti128_si256(first, 1)),
                           _mm256_cvtepi32_pd(_mm256_castsi256_si128(second)),
                           _mm256_cvtepi32_pd(_mm256_extracti128_si256(second, 1))};
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) _mm256_storeu_pd(out + 4 * k, sums[k]);
}

// Lags 0 .. 16 V - 1 of q (q at lag 0) over the pair steps [s0, s1); p[2 s0
// - 1] to p[2 s1 - 1] must be readable.
template <int V>
[[gnu::target("avx2")]] void pairTile(const int16_t* p, const int16_t* q, int s0, int s1, double* out) {
  __m256i even[V];
  __m256i odd[V];
#pragma GCC unroll 8
  for (int v = 0; v < V; ++v) even[v] = odd[v] = _mm256_setzero_si256();
  for (int i = 2 * s0; i < 2 * s1; i += 2) {
    int32_t pair;
    int32_t oddPair;
    std::memcpy(&pair, p + i, 4);
    std::memcpy(&oddPair, p + i - 1, 4);
    const __m256i a = _mm256_set1_epi32(pair);
    const __m256i aOdd = _mm256_set1_epi32(oddPair);
#pragma GCC unroll 8
    for (int v = 0; v < V; ++v) {
      const __m256i qv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i + kLagsPerVector * v));
      even[v] = _mm256_add_epi32(even[v], _mm256_madd_epi16(a, qv));
      odd[v] = _mm256_add_epi32(odd[v], _mm256_madd_epi16(aOdd, qv));
    }
  }
#pragma GCC unroll 8
  for (int v = 0; v < V; ++v) storeLags(even[v], odd[v], out + kLagsPerVector * v);
}

template <int... V>
constexpr auto makeTiles(std::integer_sequence<int, V...>) {
  using Tile = void (*)(const int16_t*, const int16_t*, int, int, double*);
  return std::array<Tile, sizeof...(V)>{&pairTile<V + 1>...};
}

}  // namespace

[[gnu::target("avx2")]] bool pairCrossSumsAvx2(const int16_t* p16, int count, const int16_t* qBlock, int qLength,
                                               int offset, int maxLag, double* out) {
  const int lags = maxLag + 1;
  const Range steps = stepsFor(pairsMeeting(count, offset, qLength, 0, lags));
  // p from index 2, with zeros before and after it (the steps read p[-1] to
  // p[count + 1], the bound p up to 15 samples past its range).
  alignas(32) int16_t pz[kMaxBlockLength + 20];
  std::fill_n(pz, 2, int16_t{0});
  std::copy_n(p16, count, pz + 2);
  std::fill_n(pz + 2 + count, 18, int16_t{0});
  const int16_t* p = pz + 2;
  const PaddedBlock<kPad> q(qBlock, qLength, offset);
  // The p the steps take and the q their lags up to maxLag reach.
  const int64_t ep = energyBound(p, std::max(0, 2 * steps.begin - 1), std::min(count, 2 * steps.end));
  const int64_t eq = energyBound(q.at(offset), std::max(0, 2 * steps.begin - 1 - offset),
                                 std::min(qLength, 2 * steps.end + maxLag - offset));
  if (!withinBound(ep, eq)) return false;
  static constexpr auto tiles = makeTiles(std::make_integer_sequence<int, kTileVectors>{});
  const int vectors = (lags + kLagsPerVector - 1) / kLagsPerVector;
  for (int first = 0; first < vectors; first += kTileVectors) {
    const int tileVectors = std::min(kTileVectors, vectors - first);
    const int l0 = kLagsPerVector * first;
    double* at = out + l0;
    const Range r = stepsFor(pairsMeeting(count, offset, qLength, l0, kLagsPerVector * tileVectors));
    if (r.begin == r.end) {
      std::fill_n(at, kLagsPerVector * tileVectors, 0.0);
    } else {
      tiles[tileVectors - 1](p, q.at(l0), r.begin, r.end, at);
    }
  }
  return true;
}

}  // namespace featfront
