#include "featfront/pitch_tracker.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "featfront/allocation.h"
#include "featfront/avx2_dispatch.h"
#include "featfront/transpose.h"

namespace featfront {
namespace {

constexpr int kSmoothingSpan = 2;        // blocks on each side in the weighted mean
constexpr int kShortestVoiced = 5;       // blocks
constexpr int kShortestSpeech = 5;       // blocks
constexpr int kLongPause = 25;           // blocks
constexpr int kFewestPitchBlocks = 6;
constexpr float kEnergyLimit = 25.0f;    // dB around the utterance's mean
constexpr int kLowerLags = 16;           // lags below the first added at a time

// squares[i] for 0 < i < span: the square of the pre-emphasised sample,
// at least 1, in single precision: a straight loop the compiler vectorises at
// the width of the function it is inlined into.
[[gnu::always_inline]] inline void preEmphasisedSquares(const int16_t* from, int span, float* squares) {
  for (int i = 1; i < span; ++i) {
    const float d = static_cast<float>(from[i]) - 0.95f * static_cast<float>(from[i - 1]);
    squares[i] = std::max(1.0f, d * d);
  }
}

[[gnu::target("avx2")]] void squaresAvx2(const int16_t* from, int span, float* squares) {
  preEmphasisedSquares(from, span, squares);
}

void squaresPlain(const int16_t* from, int span, float* squares) { preEmphasisedSquares(from, span, squares); }

using SquaresFn = void (*)(const int16_t*, int, float*);
SquaresFn bestSquares() {
  static const SquaresFn best = withAvx2Else<SquaresFn>(&squaresAvx2, &squaresPlain);
  return best;
}

// energy[w] for the windows w < lanes: the sum of squares[w * blockLength + i]
// for i = 1 .. window - 1, added in that order in single precision.
void windowEnergiesPlain(const float* squares, int blockLength, int window, int lanes, float* energy) {
  std::fill_n(energy, lanes, 0.0f);
  for (int i = 1; i < window; ++i) {
    for (int w = 0; w < lanes; ++w) energy[w] += squares[w * blockLength + i];
  }
}

// The same sums for sixteen windows, in the same order for each: eight
// consecutive i of eight windows are loaded as rows and transposed, so that
// one vector addition serves eight windows; the two sets of eight keep two
// chains of additions going.
[[gnu::target("avx2")]] void windowEnergiesAvx2(const float* squares, int blockLength, int window, float* energy) {
  constexpr int kSets = 2;
  static_assert(kSets * 8 == PitchTracker::kEnergyLanes);
  __m256 sum[kSets] = {_mm256_setzero_ps(), _mm256_setzero_ps()};
  int i = 1;
  for (; i + 8 <= window; i += 8) {
#pragma GCC unroll 2
    for (int set = 0; set < kSets; ++set) {
      __m256 column[8];
      transposed8(squares + set * 8 * blockLength + i, blockLength, column);
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) sum[set] = _mm256_add_ps(sum[set], column[k]);
    }
  }
  for (int set = 0; set < kSets; ++set) _mm256_storeu_ps(energy + 8 * set, sum[set]);
  for (; i < window; ++i) {
    for (int w = 0; w < PitchTracker::kEnergyLanes; ++w) energy[w] += squares[w * blockLength + i];
  }
}

// The energies of kEnergyLanes windows at once, or nothing where the
// processor lacks AVX2.
using FullEnergiesFn = void (*)(const float*, int, int, float*);
FullEnergiesFn bestFullEnergies() {
  static const FullEnergiesFn best = withAvx2Else<FullEnergiesFn>(&windowEnergiesAvx2, nullptr);
  return best;
}

}  // namespace

PitchTracker::PitchTracker(int shiftMs, int samplesPerMs, CrossSums crossSums, Lags lags)
    : samplesPerMs_(std::clamp(samplesPerMs, 8, 16)),
      blockLength_(samplesPerMs_ * std::clamp(shiftMs, 8, 16)),
      window_(3 * blockLength_),
      maxLag_(samplesPerMs_ * 1000 / 80),
      minLag_(2 * samplesPerMs_),
      firstLag_(lags == Lags::kAll ? 0 : minLag_),
      autocorrelator_(blockLength_, firstLag_, maxLag_, crossSums),
      energyWork_(static_cast<std::size_t>(kEnergyLanes - 1) * blockLength_ + window_) {}

PitchTracker::~PitchTracker() = default;

int PitchTracker::analyse(const int16_t* x, int count) {
  const int nB = count / blockLength_;
  if (nB < kMinBlocks) return -1;
  if (capacity_ < nB) {
    blocks_ = allocateTable<PitchBlock>(nB);
    capacity_ = blocks_ ? nB : 0;
    if (!blocks_) return -1;
  }
  PitchBlock* b = blocks_.get();
  detect(x, nB);
  normaliseEnergy(b, nB);
  smoothVoicedStretches(b, nB);
  b[0].energy = -kEnergyLimit;
  b[nB - 1].energy = -kEnergyLimit;
  markSpeechStretches(b, nB);
  markSpeechSpan(b, nB);
  markLongPauses(b);
  relativePitch(b, nB);
  return nB;
}

void PitchTracker::detect(const int16_t* x, int nB) {
  PitchBlock* b = blocks_.get();
  b[0] = PitchBlock{};
  b[nB - 1] = PitchBlock{};
  autocorrelator_.run(x, nB, [&](int j, const double* autocorrelation) {
    b[j] = PitchBlock{};
    detectBlock(autocorrelation, b[j]);
  });
  blockEnergies(x, nB);
}

void PitchTracker::blockEnergies(const int16_t* x, int nB) {
  // Each block's sum runs over its window in order, in single precision;
  // kEnergyLanes blocks are summed side by side, so the additions of
  // different blocks overlap instead of waiting on each other.
  PitchBlock* b = blocks_.get();
  for (int first = 1; first <= nB - 2; first += kEnergyLanes) {
    const int lanes = std::min(kEnergyLanes, nB - 1 - first);
    const int16_t* from = x + static_cast<std::ptrdiff_t>(first - 1) * blockLength_;
    const int span = (lanes - 1) * blockLength_ + window_;
    float* squares = energyWork_.data();
    bestSquares()(from, span, squares);
    float energy[kEnergyLanes];
    if (const FullEnergiesFn full = bestFullEnergies(); full != nullptr && lanes == kEnergyLanes) {
      full(squares, blockLength_, window_, energy);
    } else {
      windowEnergiesPlain(squares, blockLength_, window_, lanes, energy);
    }
    for (int lane = 0; lane < lanes; ++lane) b[first + lane].energy = 10.0f * std::log10(energy[lane]);
  }
}

namespace {

// r[L] = a[L] / a[0] in single precision (a[0] taken as 1 when zero) for
// L = from .. to - 1, and r[0] = 1: a straight loop the compiler vectorises
// at the width of the function it is inlined into.
[[gnu::always_inline]] inline void normaliseLags(const double* a, int from, int to, float* r) {
  const float a0 = static_cast<float>(a[0]);
  const float r0 = a0 == 0 ? 1.0f : a0;
  for (int lag = from; lag < to; ++lag) r[lag] = static_cast<float>(a[lag]) / r0;
  if (from == 0) r[0] = 1.0f;
}

// The bits of lags from .. to - 1 within word `word` of a lag bit set.
uint64_t lagMask(int word, int from, int to) {
  const int low = std::max(from - 64 * word, 0);
  const int high = std::min(to - 64 * word, 64);
  return (high == 64 ? ~uint64_t{0} : (uint64_t{1} << high) - 1) & (~uint64_t{0} << low);
}

// The lags as above, and bit L of `above` set for those where r[L] > 0.3.
[[gnu::target("avx2")]] void normaliseLagsAvx2(const double* a, int from, int to, float* r, uint64_t* above) {
  normaliseLags(a, from, to, r);
  const __m256 limit = _mm256_set1_ps(0.3f);
  for (int word = from / 64; word * 64 < to; ++word) {
    uint64_t bits = 0;
    // Whole vectors that meet the lags, read within r's room.
    for (int k = std::max(0, from - word * 64) / 8 * 8; k < 64 && word * 64 + k < to; k += 8) {
      const __m256 v = _mm256_loadu_ps(r + word * 64 + k);
      bits |= uint64_t{static_cast<uint32_t>(_mm256_movemask_ps(_mm256_cmp_ps(v, limit, _CMP_GT_OQ)))} << k;
    }
    above[word] |= bits & lagMask(word, from, to);
  }
}

void normaliseLagsPlain(const double* a, int from, int to, float* r, uint64_t* above) {
  normaliseLags(a, from, to, r);
  for (int lag = from; lag < to; ++lag) above[lag / 64] |= uint64_t{r[lag] > 0.3f} << (lag % 64);
}

using NormaliseFn = void (*)(const double*, int, int, float*, uint64_t*);
NormaliseFn bestNormalise() {
  static const NormaliseFn best = withAvx2Else<NormaliseFn>(&normaliseLagsAvx2, &normaliseLagsPlain);
  return best;
}

// The first lag at or after `from` whose bit in `bits` equals `set`, or
// `limit` when there is none before it.
int nextLag(const uint64_t* bits, int from, int limit, bool set) {
  for (int word = from / 64; word * 64 < limit; ++word) {
    uint64_t w = set ? bits[word] : ~bits[word];
    if (word == from / 64) w &= ~uint64_t{0} << (from % 64);
    if (w != 0) return std::min(limit, word * 64 + std::countr_zero(w));
  }
  return limit;
}

}  // namespace

void PitchTracker::detectBlock(const double* autocorrelation, PitchBlock& block) {
  float* r = work_;
  uint64_t above[(kMaxLagLimit + 64) / 64] = {};
  const NormaliseFn normalise = bestNormalise();
  const int lags = maxLag_ + 1;
  int from = firstLag_;
  normalise(autocorrelation, from, lags, r, above);
  // Each stretch of lags with r above 0.3 and at least 5 long offers its
  // highest (first highest) lag, taken from minLag on. No r[L] exceeds
  // r[0] = 1 (|a[L]| <= a[0], and rounding and division keep the order), so
  // a stretch that holds lag 0 has its first highest there and offers
  // nothing: below minLag only the stretch that holds minLag matters, down
  // to its first lag. So lower lags come while all from `from` to minLag are
  // above 0.3, until one is not or lag 0 is reached.
  while (from > 0 && nextLag(above, from, minLag_ + 1, false) > minLag_) {
    const int lower = std::max(0, from - kLowerLags);
    autocorrelator_.lowerLags(lower);
    normalise(autocorrelation, lower, from, r, above);
    from = lower;
  }
  for (int lag = nextLag(above, from, lags, true); lag < lags; lag = nextLag(above, lag, lags, true)) {
    const int end = nextLag(above, lag, lags, false);
    if (end - lag >= 5) {
      int best = lag;
      for (int m = lag + 1; m < end; ++m) {
        if (r[m] > r[best]) best = m;
      }
      if (best >= minLag_ && r[best] > 0.5f && r[best] > block.peak) {
        block.lag = best;
        block.peak = r[best];
      }
    }
    lag = end;
  }
}

void PitchTracker::normaliseEnergy(PitchBlock* b, int nB) const {
  float sum = 0;
  for (int j = 1; j <= nB - 2; ++j) sum += b[j].energy;
  const float mean = sum / static_cast<float>(nB - 2);
  for (int j = 1; j <= nB - 2; ++j) {
    b[j].energy = std::clamp(b[j].energy - mean, -kEnergyLimit, kEnergyLimit);
  }
}

float PitchTracker::smoothedLag(const PitchBlock* b, int count, int at) const {
  float weighted = 0;
  float weights = 0;
  for (int p = at - kSmoothingSpan; p <= at + kSmoothingSpan; ++p) {
    const PitchBlock& near = b[std::clamp(p, 0, count - 1)];
    weighted += static_cast<float>(near.lag) * near.peak;
    weights += near.peak;
  }
  return weights < 0.00001f ? 0.0f : weighted / weights;
}

void PitchTracker::smoothStretch(PitchBlock* b, int count) {
  float* smoothed = work_;
  for (int m = 0; m < count; ++m) smoothed[m] = smoothedLag(b, count, m);
  for (int m = 0; m < count; ++m) {
    if (std::fabs(static_cast<float>(b[m].lag) / smoothed[m] - 1.0f) > 0.1f) b[m].peak = 0;
  }
  for (int m = 0; m < count; ++m) smoothed[m] = smoothedLag(b, count, m);
  for (int m = 0; m < count; ++m) {
    b[m].lag = static_cast<int32_t>(smoothed[m]);
    if (b[m].lag < 1) {
      b[m].pitch = 0;
      b[m].peak = 0;
    } else {
      b[m].pitch = static_cast<float>(samplesPerMs_ * 1000) / smoothed[m];
    }
  }
}

void PitchTracker::smoothVoicedStretches(PitchBlock* b, int nB) {
  int i = 0;
  while (i < nB) {
    if (b[i].lag == 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j < nB && j - i < kMaxStretch && b[j].lag >= 1) ++j;
    if (j - i < kShortestVoiced) {
      for (int m = i; m < j; ++m) b[m].lag = 0, b[m].pitch = 0, b[m].peak = 0;
    } else {
      smoothStretch(b + i, j - i);
    }
    i = j + 1;
  }
}

void PitchTracker::markSpeechStretches(PitchBlock* b, int nB) {
  int i = 0;
  while (i < nB) {
    if (!(b[i].energy >= 0 || b[i].lag != 0)) {
      ++i;
      continue;
    }
    int j = i;
    while (j < nB && (b[j].energy > 0 || b[j].lag > 0)) ++j;
    if (j - i >= kShortestSpeech) {
      for (int m = i; m < j; ++m) {
        if (b[m].lag == 0) b[m].lag = 1;
      }
    }
    i = j + 1;
  }
}

void PitchTracker::markSpeechSpan(PitchBlock* b, int nB) {
  int start = std::max(15, nB - 15);
  for (int i = 15; i < nB - 15; ++i) {
    if (b[i].lag != 0) {
      start = i;
      break;
    }
  }
  int end = nB - 20;
  if (nB - 20 > start + 20) {
    end = start + 20;
    for (int i = nB - 20; i > start + 20; --i) {
      if (b[i].lag != 0) {
        end = i;
        break;
      }
    }
  }
  start -= 8;
  end += 12;
  if (end - start < 30) {
    start = 5;
    end = nB - 5;
  }
  for (int i = 0; i < start; ++i) b[i].lag = -1;
  for (int i = end + 1; i < nB; ++i) b[i].lag = -1;
  speechStart_ = start;
  speechEnd_ = end;
}

void PitchTracker::markLongPauses(PitchBlock* b) const {
  int i = speechStart_;
  while (i <= speechEnd_) {
    if (b[i].lag != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (j <= speechEnd_ && b[j].lag == 0) ++j;
    if (j - i >= kLongPause) {
      for (int m = i + 12; m <= j - 9; ++m) b[m].lag = -1;
    }
    i = j + 1;
  }
}

void PitchTracker::relativePitch(PitchBlock* b, int nB) {
  float sum = 0;
  int counted = 0;
  for (int i = 0; i <= nB - 2; ++i) {
    if (b[i].lag > 1) {
      sum += b[i].pitch;
      ++counted;
    }
  }
  const float mean = counted > 0 ? sum / static_cast<float>(counted) : 0.0f;
  // A zero mean (counted blocks that kept a lag but no pitch) has nothing to
  // divide by and leaves no run bounded: it counts as no pitch at all.
  if (counted < kFewestPitchBlocks || !(mean > 0)) {
    for (int i = 0; i < nB; ++i) b[i].pitch = 0;
    return;
  }
  b[0].pitch = mean;
  b[nB - 1].pitch = mean;
  int i = 1;
  while (i < nB - 1) {
    if (b[i].pitch != 0) {
      ++i;
      continue;
    }
    int j = i;
    while (b[j].pitch == 0) ++j;  // block nB - 1 holds the mean
    const float before = b[i - 1].pitch;
    const float rise = b[j].pitch - before;
    const float length = static_cast<float>(j - i + 1);
    for (int m = 1; m <= j - i; ++m) b[i + m - 1].pitch = before + static_cast<float>(m) * rise / length;
    i = j;
  }
  for (int m = 0; m < nB; ++m) b[m].pitch /= mean;
}

}  // namespace featfront
