#include "featfront/autocorrelation.h"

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
  static const AddPartsFn best = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &addPartsAvx2 : &addPartsPlain;
  }();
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

WindowAutocorrelator::WindowAutocorrelator(int blockLength, int maxLag, CrossSums crossSums)
    : blockLength_(blockLength),
      maxLag_(maxLag),
      lags_(maxLag + 1),
      stride_(lags_ + kCrossSumsSlack),
      crossSums_(crossSums),
      within_(3 * static_cast<std::size_t>(stride_)),
      next_(3 * static_cast<std::size_t>(stride_)),
      afterNext_(3 * static_cast<std::size_t>(stride_)),
      converted_(crossSums.doubles != nullptr ? 3 : 0, Converted{DoubleBlock(blockLength)}),
      result_(lags_) {}

void WindowAutocorrelator::addBlock(const int16_t* x, int m) {
  const int b = blockLength_;
  const auto block = [&](int k) { return x + static_cast<std::ptrdiff_t>(k) * b; };
  // Products of block m with itself, of block m - 1 with m, of block m - 2 with m.
  const auto pair = [&](int k, int offset, double* out) {
    for (const BoundedCrossSumFn bounded : {crossSums_.bounded, crossSums_.boundedPerLane}) {
      if (bounded != nullptr && bounded(block(k), b, block(m), b, offset, maxLag_, out)) return;
    }
    if (crossSums_.doubles != nullptr) {
      crossSums_.doubles(converted(block(k), k), b, converted(block(m), m), b, offset, maxLag_, out);
    } else {
      crossSums_.shorts(block(k), b, block(m), b, offset, maxLag_, out);
    }
  };
  pair(m, 0, sums(within_, m));
  if (m >= 1) pair(m - 1, b, sums(next_, m - 1));
  if (m >= 2) pair(m - 2, 2 * b, sums(afterNext_, m - 2));
}

const double* WindowAutocorrelator::converted(const int16_t* block, int k) {
  Converted& c = converted_[k % 3];
  if (c.index != k) {
    c.block.assign(block);
    c.index = k;
  }
  return c.block.samples();
}

const double* WindowAutocorrelator::window(int j) {
  // The parts are exact integers, so the order of the additions changes
  // nothing.
  const double* const parts[6] = {sums(within_, j - 1), sums(next_, j - 1), sums(afterNext_, j - 1),
                                  sums(within_, j),     sums(next_, j),     sums(within_, j + 1)};
  bestAddParts()(parts, lags_, result_.data());
  return result_.data();
}

}  // namespace featfront
