#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "featfront/cross_sum_tiles.h"

namespace featfront {
namespace {

// Lags in the registers at once: one accumulator of eight 32-bit lanes each.
constexpr int kTileLags = 8;
constexpr int kSlots = 16;  // samples of p per multiply-add
constexpr int kPad = kTileLags + 2 * kSlots;
static_assert(kTileLags - 1 <= kCrossSumsSlack);

// The lanes. For lag L, a multiply-add of p[16j .. 16j + 15] with q(16j + L
// .. 16j + L + 15) adds to 32-bit lane k (k = 0 .. 7) the products of p's
// slot pair 2k, 2k + 1 (i mod 16), p[i] q(i + L) + p[i + 1] q(i + 1 + L) with
// i = 16j + 2k, and the lanes add these over j. Lane k thus sums p[i] q(i + L)
// over the i of its slots only, and by the Cauchy-Schwarz inequality its
// true sum lies within sqrt(Ep_k Eq), Ep_k the energy of p at those slots and
// Eq that of q at the t = i + L they meet: for even L these t are those with
// t mod 16 in {2c, 2c + 1}, c = (2k + L) / 2 mod 8, for odd L those in
// {2c + 1, 2c + 2 mod 16}, c = (2k + L - 1) / 2 mod 8. So the largest Ep_k and
// the largest energy of the 16 classes of q (8 of each alignment), with a
// product of at most (2^31 - 1)^2, keep every lane's true sum within
// +-(2^31 - 1). The lanes wrap modulo 2^32 (the multiply-add's one sum beyond
// 2^31 - 1, all four samples -32768, too), whatever the order of the
// additions, so each then holds its true sum exactly; the eight are added
// as doubles (integers below 2^53), never in 32 bits. The energies are exact
// in int64.
bool lanesWithinBound(int64_t p, int64_t q) {
  constexpr unsigned __int128 kExactLimit = static_cast<unsigned __int128>(0x7fffffffu) * 0x7fffffffu;
  return static_cast<unsigned __int128>(p) * static_cast<uint64_t>(q) <= kExactLimit;
}

// The energies of x[0 .. length) by t mod 16 (t = first + index, first
// possibly negative); x is readable, and zero, up to the next multiple of 16.
std::array<int64_t, kSlots> slotEnergies(const int16_t* x, int length, int first) {
  std::array<int64_t, kSlots> byIndex{};
  for (int j = 0; j < length; j += kSlots) {
    for (int s = 0; s < kSlots; ++s) byIndex[s] += int64_t{x[j + s]} * x[j + s];
  }
  std::array<int64_t, kSlots> byT{};
  for (int s = 0; s < kSlots; ++s) byT[((first + s) % kSlots + kSlots) % kSlots] = byIndex[s];
  return byT;
}

// Eight 32-bit lane sums of each of four lags, widened and added: the four
// sums as doubles.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d laneTotals(const __m256i* acc) {
  __m256d s[4];
#pragma GCC unroll 4
  for (int g = 0; g < 4; ++g) {
    s[g] = _mm256_add_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(acc[g])),
                         _mm256_cvtepi32_pd(_mm256_extracti128_si256(acc[g], 1)));
  }
  const __m256d ab = _mm256_hadd_pd(s[0], s[1]);  // a01 b01 a23 b23
  const __m256d cd = _mm256_hadd_pd(s[2], s[3]);  // c01 d01 c23 d23
  return _mm256_add_pd(_mm256_permute2f128_pd(ab, cd, 0x21), _mm256_blend_pd(ab, cd, 0b1100));
}

// kTileLags lags L0 .. over the first `chunks` chunks of p, q at q(L0) for
// p[0] (its next lags one sample on).
[[gnu::target("avx2")]] void slotTile(const int16_t* p, const int16_t* q, int chunks, double* out) {
  __m256i acc[kTileLags];
#pragma GCC unroll 16
  for (__m256i& a : acc) a = _mm256_setzero_si256();
  for (int i = 0; i < kSlots * chunks; i += kSlots) {
    const __m256i pv = _mm256_load_si256(reinterpret_cast<const __m256i*>(p + i));
#pragma GCC unroll 16
    for (int g = 0; g < kTileLags; ++g) {
      const __m256i qv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i + g));
      acc[g] = _mm256_add_epi32(acc[g], _mm256_madd_epi16(pv, qv));
    }
  }
#pragma GCC unroll 4
  for (int g = 0; g < kTileLags; g += 4) _mm256_storeu_pd(out + g, laneTotals(acc + g));
}

}  // namespace

[[gnu::target("avx2")]] bool slotCrossSumsAvx2(const int16_t* p16, int count, const int16_t* qBlock, int qLength,
                                               int offset, int maxLag, double* out) {
  alignas(32) int16_t p[kMaxBlockLength + kSlots];
  std::copy_n(p16, count, p);
  std::fill_n(p + count, kSlots, int16_t{0});
  const PaddedBlock<kPad> q(qBlock, qLength, offset);
  const std::array<int64_t, kSlots> pe = slotEnergies(p, count, 0);
  const std::array<int64_t, kSlots> qe = slotEnergies(q.at(offset), qLength, offset);
  int64_t ep = 0;
  int64_t eq = 0;
  for (int c = 0; c < kSlots / 2; ++c) {
    ep = std::max(ep, pe[2 * c] + pe[2 * c + 1]);
    eq = std::max({eq, qe[2 * c] + qe[2 * c + 1], qe[2 * c + 1] + qe[(2 * c + 2) % kSlots]});
  }
  if (!lanesWithinBound(ep, eq)) return false;
  for (int l0 = 0; l0 <= maxLag; l0 += kTileLags) {
    const Range r = pairsMeeting(count, offset, qLength, l0, kTileLags);
    if (r.begin == r.end) {
      std::fill_n(out + l0, kTileLags, 0.0);
    } else {
      const int first = r.begin / kSlots * kSlots;
      slotTile(p + first, q.at(first + l0), (r.end - first + kSlots - 1) / kSlots, out + l0);
    }
  }
  return true;
}

}  // namespace featfront
