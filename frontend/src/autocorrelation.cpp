#include "featfront/autocorrelation.h"

#include <algorithm>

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
      withPrevious_(3 * static_cast<std::size_t>(stride_)),
      withTwoBefore_(3 * static_cast<std::size_t>(stride_)),
      recent_(crossSums.nested != nullptr ? 3 * static_cast<std::size_t>(blockLength) : 0),
      newest_(crossSums.nested != nullptr ? blockLength : 0),
      result_(lags_) {}

void WindowAutocorrelator::addBlock(const int16_t* x, int m) {
  if (crossSums_.nested == nullptr) {
    addBlockFromShorts(x, m);
    return;
  }
  const int b = blockLength_;
  const int16_t* block = x + static_cast<std::ptrdiff_t>(m) * b;
  std::copy(recent_.begin() + b, recent_.end(), recent_.begin());
  std::copy(block, block + b, recent_.end() - b);
  newest_.assign(block);
  double* const out[3] = {sums(within_, m), sums(withPrevious_, m), sums(withTwoBefore_, m)};
  crossSums_.nested(recent_.data() + 2 * b, std::min(m, 2), newest_.samples(), b, maxLag_, out);
}

void WindowAutocorrelator::addBlockFromShorts(const int16_t* x, int m) {
  const int b = blockLength_;
  const auto block = [&](int k) { return x + static_cast<std::ptrdiff_t>(k) * b; };
  // Products of block m with itself, of block m - 1 with m, of block m - 2
  // with m, each added to the sums before.
  double* a = sums(within_, m);
  crossSums_.shorts(block(m), b, block(m), b, 0, maxLag_, a);
  if (m < 1) return;
  double* withPrevious = sums(withPrevious_, m);
  crossSums_.shorts(block(m - 1), b, block(m), b, b, maxLag_, withPrevious);
  for (int lag = 0; lag < lags_; ++lag) withPrevious[lag] += a[lag];
  if (m < 2) return;
  double* withTwoBefore = sums(withTwoBefore_, m);
  crossSums_.shorts(block(m - 2), b, block(m), b, 2 * b, maxLag_, withTwoBefore);
  for (int lag = 0; lag < lags_; ++lag) withTwoBefore[lag] += withPrevious[lag];
}

const double* WindowAutocorrelator::window(int j) {
  const double* a = sums(within_, j - 1);
  const double* b = sums(withPrevious_, j);
  const double* c = sums(withTwoBefore_, j + 1);
  for (int lag = 0; lag < lags_; ++lag) result_[lag] = a[lag] + b[lag] + c[lag];
  return result_.data();
}

}  // namespace featfront
