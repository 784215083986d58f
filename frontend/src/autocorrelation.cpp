/*
 * Computes autocorrelation sums over windows of three consecutive blocks, reusing the products
 * that overlapping windows share. Adding block m sums its products with itself and with the two
 * blocks before it; a window centred on block j then adds six such parts. State is kept for three
 * blocks by index modulo 3, so window j must be asked for after block j + 1 is added and before
 * block j + 2. Lags below the first one are filled in on request, for the latest window only.
 */
#include "featfront/autocorrelation.h"

#include <immintrin.h>

#include <algorithm>

#include "featfront/cross_sum_tiles.h"
#include "featfront/avx2_dispatch.h"

namespace featfront {
namespace {

// out[L] = the sum of the six parts at L, for L < lags: a straight loop the
// compiler vectorises at the width of the function it is inlined into.
using Parts = const double* const*;
[[gnu::always_inline]] inline void addParts(Parts parts, int lags, double* __restrict out) {
  const double* __restrict a = parts[0];
  const double* __restrict b = parts[1];
  const double* __restrict c = parts[2];
  const double* __restrict d = parts[3];
  const double* __restrict e = parts[4];
  const double* __restrict f = parts[5];
  for (int lag = 0; lag < lags; ++lag) out[lag] = ((a[lag] + b[lag]) + (c[lag] + d[lag])) + (e[lag] + f[lag]);
}

[[gnu::target("avx2")]] void addPartsAvx2(Parts parts, int lags, double* out) { addParts(parts, lags, out); }

void addPartsPlain(Parts parts, int lags, double* out) { addParts(parts, lags, out); }

using AddPartsFn = void (*)(Parts, int, double*);
AddPartsFn bestAddParts() {
  static const AddPartsFn best = withAvx2Else<AddPartsFn>(&addPartsAvx2, &addPartsPlain);
  return best;
}

// The sum of the squares of x[0 .. n) in int64.
int64_t squaresPlain(const int16_t* x, int n) {
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) sum += int32_t{x[i]} * x[i];
  return sum;
}

// The same from the sums of pairs of squares (at most 2^31, so unsigned
// 32-bit), widened to 64 bits and added.
[[gnu::target("avx2")]] int64_t squaresAvx2(const int16_t* x, int n) {
  __m256i sum = _mm256_setzero_si256();
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x + i));
    const __m256i pairs = _mm256_madd_epi16(v, v);
    // Zero extension matters here: two samples of -32768 give 2147483648, which sign extension
    // would turn into -2147483648.
    sum = _mm256_add_epi64(sum, _mm256_cvtepu32_epi64(_mm256_castsi256_si128(pairs)));
    sum = _mm256_add_epi64(sum, _mm256_cvtepu32_epi64(_mm256_extracti128_si256(pairs, 1)));
  }
  alignas(32) int64_t lanes[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sum);
  // The scalar loop takes the up to 15 samples left over; for n = 100 the vectors cover 96 and it
  // adds 4.
  return lanes[0] + lanes[1] + lanes[2] + lanes[3] + squaresPlain(x + i, n - i);
}

using SquaresFn = int64_t (*)(const int16_t*, int);
SquaresFn bestSquares() {
  static const SquaresFn best = withAvx2Else<SquaresFn>(&squaresAvx2, &squaresPlain);
  return best;
}

}  // namespace

void windowAutocorrelation(const int16_t* x, int window, int maxLag, double* r) {
  for (int lag = 0; lag <= maxLag; ++lag) {
    int64_t sum = 0;
    for (int i = 0; i + lag < window; ++i) sum += int64_t{x[i]} * x[i + lag];
    r[lag] = static_cast<double>(sum);
  }
}

// The slack lets the cross-sum kernels write whole vectors past the last lag without reaching the
// next block's row.
WindowAutocorrelator::WindowAutocorrelator(int blockLength, int firstLag, int maxLag, CrossSums crossSums)
    : blockLength_(blockLength),
      firstLag_(firstLag),
      maxLag_(maxLag),
      stride_(maxLag - firstLag + 1 + kCrossSumsSlack),
      crossSums_(crossSums),
      within_(3 * static_cast<std::size_t>(stride_)),
      next_(3 * static_cast<std::size_t>(stride_)),
      afterNext_(3 * static_cast<std::size_t>(stride_)),
      converted_(crossSums.doubles != nullptr ? 3 : 0, Converted{DoubleBlock(blockLength)}),
      lowerWork_(static_cast<std::size_t>(firstLag) + kCrossSumsSlack),
      result_(static_cast<std::size_t>(maxLag) + 1) {
  for (LowerSums& l : lower_) l.sums.resize(firstLag);
}

void WindowAutocorrelator::pairSums(int k, int m, int offset, int first, int last, double* out) {
  // The sums from lag `first` on are those of q placed `first` samples
  // earlier, from lag 0 on.
  const int b = blockLength_;
  // With offset 0 and first 32, from is -32, so out[0] sums sample i of block k times sample i +
  // 32 of block m.
  const int from = offset - first;
  const int lastLag = last - first;
  // Blocks too far apart for these lags share no products, but the zeros must still be written
  // because the six-part addition reads them.
  if (const Range r = pairsMeeting(b, from, b, 0, lastLag + 1); r.begin == r.end) {
    std::fill_n(out, lastLag + 1, 0.0);
    return;
  }
  // A bounded kernel may decline by returning false; the next one then computes the same lags, and
  // the unbounded kernel is the last resort.
  for (const BoundedCrossSumFn bounded : {crossSums_.bounded, crossSums_.boundedPerLane}) {
    if (bounded != nullptr && bounded(block(k), b, block(m), b, from, lastLag, out)) return;
  }
  if (crossSums_.doubles != nullptr) {
    crossSums_.doubles(converted(k), b, converted(m), b, from, lastLag, out);
  } else {
    crossSums_.shorts(block(k), b, block(m), b, from, lastLag, out);
  }
}

void WindowAutocorrelator::addBlock(int m) {
  // Products of block m with itself, of block m - 1 with m, of block m - 2 with m.
  const int b = blockLength_;
  pairSums(m, m, 0, firstLag_, maxLag_, sums(within_, m));
  if (m >= 1) pairSums(m - 1, m, b, firstLag_, maxLag_, sums(next_, m - 1));
  if (m >= 2) pairSums(m - 2, m, 2 * b, firstLag_, maxLag_, sums(afterNext_, m - 2));
  // Lag 0 is kept apart from the other sums because firstLag_ may lie above it.
  energy_[m % 3] = static_cast<double>(bestSquares()(block(m), b));
}

// Converts a block on first use and keeps it until a block with the same index modulo 3 replaces
// it.
const double* WindowAutocorrelator::converted(int k) {
  Converted& c = converted_[k % 3];
  if (c.index != k) {
    c.block.assign(block(k));
    c.index = k;
  }
  return c.block.samples();
}

// Needs j of at least 1. Between lag 0 and firstLag_ the result still holds old values until
// lowerLags fills them, and the next window overwrites the buffer.
const double* WindowAutocorrelator::window(int j) {
  // The parts are exact integers, so the order of the additions changes
  // nothing.
  const double* const parts[6] = {sums(within_, j - 1), sums(next_, j - 1), sums(afterNext_, j - 1),
                                  sums(within_, j),     sums(next_, j),     sums(within_, j + 1)};
  bestAddParts()(parts, maxLag_ - firstLag_ + 1, result_.data() + firstLag_);
  result_[0] = energy_[(j - 1) % 3] + energy_[j % 3] + energy_[(j + 1) % 3];
  window_ = j;
  windowLowest_ = firstLag_;
  return result_.data();
}

// Returns sums indexed by lag, valid from `from` up to firstLag_ - 1. Neighbouring windows share
// three of their six parts, so a part computed for one is only extended downwards for the next.
const double* WindowAutocorrelator::lowerSums(int distance, int k, int from) {
  LowerSums& l = lower_[3 * distance + k % 3];
  if (l.block != k) {
    l.block = k;
    l.lowest = firstLag_;
  }
  if (from < l.lowest) {
    // The kernel may write past the last lag asked for, which in l.sums would overwrite lags
    // already held, hence the work buffer and the copy.
    pairSums(k, k + distance, distance * blockLength_, from, l.lowest - 1, lowerWork_.data());
    std::copy_n(lowerWork_.data(), l.lowest - from, l.sums.data() + from);
    l.lowest = from;
  }
  return l.sums.data();
}

// Extends the latest window downwards: with firstLag_ 40, a call with 20 adds lags 20 to 39, and a
// later call with 10 adds only 10 to 19.
void WindowAutocorrelator::lowerLags(int from) {
  const int to = windowLowest_;
  if (from >= to) return;
  const int j = window_;
  const double* parts[6] = {lowerSums(0, j - 1, from), lowerSums(1, j - 1, from), lowerSums(2, j - 1, from),
                            lowerSums(0, j, from),     lowerSums(1, j, from),     lowerSums(0, j + 1, from)};
  for (const double*& part : parts) part += from;
  bestAddParts()(parts, to - from, result_.data() + from);
  windowLowest_ = from;
}

}  // namespace featfront
