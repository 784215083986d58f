#include "featfront/autocorrelation.h"

#include <algorithm>

namespace featfront {
namespace {

// The first function where the processor has AVX2, else the second.
template <typename Fn>
Fn withAvx2Else(Fn avx2, Fn plain) {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? avx2 : plain;
}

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

// The sum of the squares of x[0 .. n) in int64, vectorised likewise.
[[gnu::always_inline]] inline int64_t squares(const int16_t* x, int n) {
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) sum += int32_t{x[i]} * x[i];
  return sum;
}

[[gnu::target("avx2")]] int64_t squaresAvx2(const int16_t* x, int n) { return squares(x, n); }

int64_t squaresPlain(const int16_t* x, int n) { return squares(x, n); }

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
      result_(static_cast<std::size_t>(maxLag) + 1),
      lowerParts_(6 * static_cast<std::size_t>(firstLag + kCrossSumsSlack)) {}

void WindowAutocorrelator::pairSums(int k, int m, int offset, int first, int last, double* out) {
  // The sums from lag `first` on are those of q placed `first` samples
  // earlier, from lag 0 on.
  const int b = blockLength_;
  const int from = offset - first;
  const int lastLag = last - first;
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
  energy_[m % 3] = static_cast<double>(bestSquares()(block(m), b));
}

const double* WindowAutocorrelator::converted(int k) {
  Converted& c = converted_[k % 3];
  if (c.index != k) {
    c.block.assign(block(k));
    c.index = k;
  }
  return c.block.samples();
}

const double* WindowAutocorrelator::window(int j) {
  // The parts are exact integers, so the order of the additions changes
  // nothing.
  const double* const parts[6] = {sums(within_, j - 1), sums(next_, j - 1), sums(afterNext_, j - 1),
                                  sums(within_, j),     sums(next_, j),     sums(within_, j + 1)};
  bestAddParts()(parts, maxLag_ - firstLag_ + 1, result_.data() + firstLag_);
  result_[0] = energy_[(j - 1) % 3] + energy_[j % 3] + energy_[(j + 1) % 3];
  window_ = j;
  return result_.data();
}

void WindowAutocorrelator::lowerLags(int from, int to) {
  const int j = window_;
  const int b = blockLength_;
  const struct {
    int k, m, offset;
  } pairs[6] = {{j - 1, j - 1, 0}, {j - 1, j, b}, {j - 1, j + 1, 2 * b}, {j, j, 0}, {j, j + 1, b}, {j + 1, j + 1, 0}};
  const double* parts[6];
  for (int p = 0; p < 6; ++p) {
    double* out = lowerParts_.data() + static_cast<std::size_t>(p) * (firstLag_ + kCrossSumsSlack);
    pairSums(pairs[p].k, pairs[p].m, pairs[p].offset, from, to - 1, out);
    parts[p] = out;
  }
  bestAddParts()(parts, to - from, result_.data() + from);
}

}  // namespace featfront
