#include "featfront/autocorrelation.h"

namespace featfront {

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
