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
      converted_(crossSums.doubles != nullptr ? 3 : 0, DoubleBlock(blockLength)),
      result_(lags_) {}

void WindowAutocorrelator::addBlock(const int16_t* x, int m) {
  const int b = blockLength_;
  if (crossSums_.doubles != nullptr) {
    converted_[m % 3].assign(x + static_cast<std::ptrdiff_t>(m) * b);
    blockPairSums(crossSums_.doubles, [&](int k) { return converted_[k % 3].samples(); }, m);
  } else {
    blockPairSums(crossSums_.shorts, [&](int k) { return x + static_cast<std::ptrdiff_t>(k) * b; }, m);
  }
}

template <typename Sums, typename Block>
void WindowAutocorrelator::blockPairSums(Sums crossSums, Block block, int m) {
  const int b = blockLength_;
  // Products of block m with itself, of block m - 1 with m, of block m - 2 with m.
  crossSums(block(m), b, block(m), b, 0, maxLag_, sums(within_, m));
  if (m >= 1) crossSums(block(m - 1), b, block(m), b, b, maxLag_, sums(next_, m - 1));
  if (m >= 2) crossSums(block(m - 2), b, block(m), b, 2 * b, maxLag_, sums(afterNext_, m - 2));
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
