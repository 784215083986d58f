// Exact autocorrelation of the overlapping three-block windows of the pitch
// tracker. The windows share their sums over pairs of blocks, so each product
// is formed once (see cross_sums.h for the exact sums themselves).
#pragma once

#include <cstdint>
#include <vector>

#include "featfront/cross_sums.h"

namespace featfront {

// Reference: r[L] = sum over i = 0 .. window - L - 1 of x[i] * x[i + L] in int64.
void windowAutocorrelation(const int16_t* x, int window, int maxLag, double* r);

// The autocorrelation of the window of block j (blocks j - 1, j and j + 1) for
// j = 1 to nB - 2 from sums over pairs of blocks: within one block (Z), with
// the next (C1) and with the one after (C2). Grouped by the later block of
// each pair, block k has the nested sums A = Z[k], B = A + C1[k - 1] and
// C = B + C2[k - 2], and the window of j is A[j - 1] + B[j] + C[j + 1].
class WindowAutocorrelator {
 public:
  WindowAutocorrelator(int blockLength, int maxLag, CrossSums crossSums = bestCrossSums());

  // Calls onWindow(j, r) for j = 1 .. nB - 2 in order; r holds maxLag + 1 sums.
  template <typename OnWindow>
  void run(const int16_t* x, int nB, OnWindow&& onWindow) {
    for (int m = 0; m < nB; ++m) {
      addBlock(x, m);
      const int j = m - 1;
      if (j >= 1 && j <= nB - 2) onWindow(j, window(j));
    }
  }

 private:
  // The nested sums of block m.
  void addBlock(const int16_t* x, int m);
  void addBlockFromShorts(const int16_t* x, int m);
  const double* window(int j);
  double* sums(std::vector<double>& ring, int m) { return ring.data() + static_cast<std::size_t>(m % 3) * stride_; }

  int blockLength_;
  int maxLag_;
  int lags_;
  int stride_;  // lags_ and the cross sums' slack
  CrossSums crossSums_;
  std::vector<double> within_;         // A of the last three blocks
  std::vector<double> withPrevious_;   // B of the last three blocks
  std::vector<double> withTwoBefore_;  // C of the last three blocks
  // For the nested version: the last three blocks in order, the newest last,
  // and the newest again zero-padded.
  std::vector<double> recent_;
  DoubleBlock newest_;
  std::vector<double> result_;
};

}  // namespace featfront
