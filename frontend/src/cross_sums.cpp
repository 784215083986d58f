#include "featfront/cross_sums.h"

#include "featfront/cross_sum_tiles.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

// GCC 12's AVX-512 conversion intrinsics start from an undefined vector and
// draw false uninitialized warnings.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

namespace featfront {
namespace {

// ---- AVX2 over doubles -------------------------------------------------
constexpr int kLagsPerVector = 4;
constexpr int kTileVectors = 8;
constexpr int kTileLags = kLagsPerVector * kTileVectors;
static_assert(kDoublePad >= kTileLags);

// Lags 0 .. 4V - 1 at once: out[4v + j] is the sum over i < n of
// p[i] q[i + 4v + j]. The i of one residue s modulo 4 go together: for
// i = 4k + s, vector v of lags reads q at 4 (k + v) + s, so consecutive k
// share all but one of their V vectors of q. All but the first of those stay
// in registers as a sliding window; each step loads the newest vector and
// reads the first from memory, for V multiply-adds. The sums are exact
// integers, so their order changes nothing.
template <int V>
struct LagStream {
  __m256d acc[V];
  __m256d window[V];  // window[v] for v = 1 .. V - 1
  const double* q;    // q at 4 k + s for the next step k

  __attribute__((target("avx2,fma"), always_inline)) void start(const double* qs) {
    q = qs;
#pragma GCC unroll 16
    for (int v = 1; v + 1 < V; ++v) window[v] = _mm256_loadu_pd(q + kLagsPerVector * v);
  }
  __attribute__((target("avx2,fma"), always_inline)) void step(const double* pi) {
    if constexpr (V > 1) window[V - 1] = _mm256_loadu_pd(q + kLagsPerVector * (V - 1));
    const __m256d b = _mm256_broadcast_sd(pi);
    acc[0] = _mm256_fmadd_pd(b, _mm256_loadu_pd(q), acc[0]);
#pragma GCC unroll 16
    for (int v = 1; v < V; ++v) acc[v] = _mm256_fmadd_pd(b, window[v], acc[v]);
#pragma GCC unroll 16
    for (int v = 1; v + 1 < V; ++v) window[v] = window[v + 1];
    q += kLagsPerVector;
  }
};

// A tile of V vectors: for V = 8, the accumulators, a window of seven and the
// broadcast p fill the 16 registers. Each step's multiply-adds wait on the step before, so a narrow
// tile (V below 4) runs two residues at once, s and s + 2, in two streams
// whose sums are added at the end.
template <int V>
__attribute__((target("avx2,fma"))) void lagTile(const double* p, const double* q, int n, double* out) {
  constexpr int kStreams = V < 4 ? 2 : 1;
  constexpr int kApart = kLagsPerVector / kStreams;  // residues between the streams
  LagStream<V> stream[kStreams];
#pragma GCC unroll 2
  for (LagStream<V>& st : stream) {
#pragma GCC unroll 16
    for (int v = 0; v < V; ++v) st.acc[v] = _mm256_setzero_pd();
  }
  for (int s = 0; s < kApart; ++s) {
#pragma GCC unroll 2
    for (int t = 0; t < kStreams; ++t) stream[t].start(q + s + kApart * t);
    // The last stream's i run out first, the others' at most one step later.
    int i = s;
    for (; i + kApart * (kStreams - 1) < n; i += kLagsPerVector) {
#pragma GCC unroll 2
      for (int t = 0; t < kStreams; ++t) stream[t].step(p + i + kApart * t);
    }
#pragma GCC unroll 2
    for (int t = 0; t + 1 < kStreams; ++t) {
      if (i + kApart * t < n) stream[t].step(p + i + kApart * t);
    }
  }
#pragma GCC unroll 16
  for (int v = 0; v < V; ++v) {
    __m256d sum = stream[0].acc[v];
#pragma GCC unroll 2
    for (int t = 1; t < kStreams; ++t) sum = _mm256_add_pd(sum, stream[t].acc[v]);
    _mm256_storeu_pd(out + kLagsPerVector * v, sum);
  }
}

template <int... V>
constexpr auto makeTiles(std::integer_sequence<int, V...>) {
  using Tile = void (*)(const double*, const double*, int, double*);
  return std::array<Tile, sizeof...(V)>{&lagTile<V + 1>...};
}

__attribute__((target("avx2,fma"))) void crossSumsWithAvx2(const double* p, int count, const double* qBlock,
                                                             int qLength, int offset, int maxLag, double* out) {
  static constexpr auto tiles = makeTiles(std::make_integer_sequence<int, kTileVectors>{});
  static_assert(kLagsPerVector - 1 <= kCrossSumsSlack);
  const auto q = [&](int t) { return qBlock + (t - offset); };  // q(t), zero within kDoublePad of the block
  const int lags = maxLag + 1;
  for (int l0 = 0; l0 < lags; l0 += kTileLags) {
    const int vectors = std::min(kTileVectors, (lags - l0 + kLagsPerVector - 1) / kLagsPerVector);
    const Range r = pairsMeeting(count, offset, qLength, l0, kLagsPerVector * vectors);
    if (r.begin == r.end) {
      std::fill_n(out + l0, kLagsPerVector * vectors, 0.0);
      continue;
    }
    tiles[vectors - 1](p + r.begin, q(r.begin + l0), r.end - r.begin, out + l0);
  }
}

// ---- AVX-512 VNNI over 16-bit pairs -------------------------------------
// A 32-bit lane takes p[i] q(i + L) + p[i + 1] q(i + 1 + L) per step; the lane
// sums wrap modulo 2^32. Sums of the samples shifted right by 6 bits (h, with
// x = 64 h + l, 0 <= l < 64) are exact in 32 bits (|h| <= 512, at most 256
// products of 2^18), and x x' - 4096 h h' = 64 (h l' + l h') + l l' lies in
// [-4128768, 4124673], so over at most 256 products the difference
// S - 4096 H lies within +-2^31: the wrapped 32-bit difference of the two
// lane sums is that difference exactly, and S = 4096 H + (S - 4096 H).
constexpr int kPairLags = 32;  // one even and one odd vector of 16 lanes
constexpr int kShift = 6;
constexpr int kShortPad = 2 * kPairLags + 8;

// The exact sums of lanes 8 half to 8 half + 7 from the wrapped lane sums s
// and the exact sums h of the shifted samples.
__attribute__((target("avx512f,avx512vnni"))) __m512d exactSums(__m512i s, __m512i h, int half) {
  const __m256i s8 = half == 0 ? _mm512_castsi512_si256(s) : _mm512_extracti64x4_epi64(s, 1);
  const __m256i h8 = half == 0 ? _mm512_castsi512_si256(h) : _mm512_extracti64x4_epi64(h, 1);
  const __m256i difference = _mm256_sub_epi32(s8, _mm256_slli_epi32(h8, 2 * kShift));
  return _mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(h8), _mm512_set1_pd(4096.0)),
                       _mm512_cvtepi32_pd(difference));
}

// Lags 2k and 2k + 1 of 32 consecutive lags from the four lane sums.
__attribute__((target("avx512f,avx512vnni"))) void storePairLags(__m512i even, __m512i odd, __m512i evenH,
                                                                 __m512i oddH, double* out) {
  const __m512i firstHalf = _mm512_set_epi64(11, 3, 10, 2, 9, 1, 8, 0);
  const __m512i secondHalf = _mm512_set_epi64(15, 7, 14, 6, 13, 5, 12, 4);
  for (int half = 0; half < 2; ++half) {
    const __m512d e = exactSums(even, evenH, half);
    const __m512d o = exactSums(odd, oddH, half);
    _mm512_storeu_pd(out + 16 * half, _mm512_permutex2var_pd(e, firstHalf, o));
    _mm512_storeu_pd(out + 16 * half + 8, _mm512_permutex2var_pd(e, secondHalf, o));
  }
}

// The four lane sums of one half tile of 32 lags.
struct PairSums {
  __m512i even, odd, evenH, oddH;
};

// Pair steps s = s0 .. s1 - 1 of the halves First .. Last (0: lags l0 to
// l0 + 31, 1: the next 32). Step s adds p[2s] q(2s + L) + p[2s + 1]
// q(2s + 1 + L) to the even lags L = l0 + 32 half + 2k and p[2s - 1] q(2s - 1
// + L) + p[2s] q(2s + L) to the odd lags L + 1, from one load of q at
// q(2s + L), q(2s + 1 + L); over consecutive steps every product of a lag
// is added once. q and qh point at q(l0); p[-1] must be readable.
template <int First, int Last>
__attribute__((target("avx512f,avx512vnni"), always_inline)) inline void pairSteps(
    PairSums (&sums)[2], const int16_t* p, const int16_t* ph, const int16_t* q, const int16_t* qh, int s0, int s1) {
  const auto pairAt = [](const int16_t* x) {
    int32_t pair;
    std::memcpy(&pair, x, 4);
    return pair;
  };
  for (int i = 2 * s0; i < 2 * s1; i += 2) {
    const __m512i a = _mm512_set1_epi32(pairAt(p + i));
    const __m512i aOdd = _mm512_set1_epi32(pairAt(p + i - 1));
    const __m512i ah = _mm512_set1_epi32(pairAt(ph + i));
    const __m512i ahOdd = _mm512_set1_epi32(pairAt(ph + i - 1));
#pragma GCC unroll 2
    for (int half = First; half <= Last; ++half) {
      const __m512i qv = _mm512_loadu_si512(q + i + kPairLags * half);
      const __m512i qhv = _mm512_loadu_si512(qh + i + kPairLags * half);
      PairSums& h = sums[half];
      h.even = _mm512_dpwssd_epi32(h.even, a, qv);
      h.odd = _mm512_dpwssd_epi32(h.odd, aOdd, qv);
      h.evenH = _mm512_dpwssd_epi32(h.evenH, ah, qhv);
      h.oddH = _mm512_dpwssd_epi32(h.oddH, ahOdd, qhv);
    }
  }
}

// Lags l0 .. l0 + 32 halves - 1 (halves = 1 or 2) into out. Each half runs
// only the steps of its own products; where both halves need a step, one
// broadcast of p serves both.
__attribute__((target("avx512f,avx512vnni"))) void pairTile(const int16_t* p, const int16_t* ph, const int16_t* q,
                                                            const int16_t* qh, Range lo, Range hi, int halves,
                                                            double* out) {
  PairSums sums[2];
  for (PairSums& h : sums) h.even = h.odd = h.evenH = h.oddH = _mm512_setzero_si512();
  const Range a = stepsFor(lo);
  const Range b = halves == 2 ? stepsFor(hi) : Range{0, 0};
  if (b.begin == b.end) {
    pairSteps<0, 0>(sums, p, ph, q, qh, a.begin, a.end);
  } else if (a.begin == a.end) {
    pairSteps<1, 1>(sums, p, ph, q, qh, b.begin, b.end);
  } else {
    // The upper half's products come at smaller i than the lower half's,
    // never later: b.begin <= a.begin and b.end <= a.end.
    const int shared = std::clamp(b.end, a.begin, a.end);
    pairSteps<1, 1>(sums, p, ph, q, qh, b.begin, std::min(b.end, a.begin));
    pairSteps<0, 1>(sums, p, ph, q, qh, a.begin, shared);
    pairSteps<0, 0>(sums, p, ph, q, qh, shared, a.end);
  }
  for (int half = 0; half < halves; ++half) {
    storePairLags(sums[half].even, sums[half].odd, sums[half].evenH, sums[half].oddH, out + kPairLags * half);
  }
}

__attribute__((target("avx512f,avx512vnni"))) void crossSumsWithVnni(const int16_t* p16, int count,
                                                                     const int16_t* qBlock, int qLength, int offset,
                                                                     int maxLag, double* out) {
  // p from index 2, with zeros before and after it (the steps read p[-1] to
  // p[count + 1]).
  alignas(64) int16_t pz[kMaxBlockLength + 6];
  alignas(64) int16_t phz[kMaxBlockLength + 6];
  for (int i = 0; i < count; ++i) {
    pz[2 + i] = p16[i];
    phz[2 + i] = static_cast<int16_t>(p16[i] >> kShift);
  }
  for (int16_t* z : {pz, phz}) {
    std::fill_n(z, 2, int16_t{0});
    std::fill_n(z + 2 + count, 4, int16_t{0});
  }
  const int16_t* p = pz + 2;
  const int16_t* ph = phz + 2;
  const PaddedBlock<kShortPad> q(qBlock, qLength, offset);
  const PaddedBlock<kShortPad> qh(qBlock, qLength, offset, kShift);
  static_assert(kPairLags - 1 <= kCrossSumsSlack);
  const int lags = maxLag + 1;
  for (int l0 = 0; l0 < lags; l0 += 2 * kPairLags) {
    const int halves = lags - l0 > kPairLags ? 2 : 1;
    const Range lo = pairsMeeting(count, offset, qLength, l0, kPairLags);
    const Range hi = pairsMeeting(count, offset, qLength, l0 + kPairLags, kPairLags);
    pairTile(p, ph, q.at(l0), qh.at(l0), lo, hi, halves, out + l0);
  }
}

}  // namespace

void crossSumsScalar(const int16_t* p, int count, const int16_t* qBlock, int qLength, int offset, int maxLag,
                     double* out) {
  for (int lag = 0; lag <= maxLag; ++lag) {
    int64_t sum = 0;
    const Range r = pairsMeeting(count, offset, qLength, lag, 1);
    for (int i = r.begin; i < r.end; ++i) sum += int64_t{p[i]} * qBlock[i + lag - offset];
    out[lag] = static_cast<double>(sum);
  }
}

CrossSums crossSumsAvx2() {
  __builtin_cpu_init();
  const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return supported ? CrossSums{.doubles = &crossSumsWithAvx2} : CrossSums{};
}

CrossSums crossSumsAvx2Pairs() {
  CrossSums pairs = crossSumsAvx2();
  if (pairs.supported()) {
    pairs.bounded = &pairCrossSumsAvx2;
    pairs.boundedPerLane = &slotCrossSumsAvx2;
  }
  return pairs;
}

CrossSums crossSumsVnni() {
  __builtin_cpu_init();
  const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vnni");
  return supported ? CrossSums{.shorts = &crossSumsWithVnni} : CrossSums{};
}

CrossSums bestCrossSums() {
  static const CrossSums best = [] {
    if (const CrossSums vnni = crossSumsVnni(); vnni.supported()) return vnni;
    if (const CrossSums avx2 = crossSumsAvx2Pairs(); avx2.supported()) return avx2;
    return CrossSums{.shorts = &crossSumsScalar};
  }();
  return best;
}

}  // namespace featfront
