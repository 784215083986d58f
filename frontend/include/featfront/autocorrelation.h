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
// the next (C1) and with the one after (C2); the window of j is
// (Z + C1 + C2)[j - 1] + (Z + C1)[j] + Z[j + 1].
class WindowAutocorrelator {
 public:
  WindowAutocorrelator(int blockLength, int maxLag, CrossSums crossSums = bestCrossSums());

  // Calls onWindow(j, r) for j = 1 .. nB - 2 in order; r holds maxLag + 1 sums.
  template <typename OnWindow>
  void run(const int16_t* x, int nB, OnWindow&& onWindow) {
    for (Converted& c : converted_) c.index = -1;  // blocks of an earlier signal
    for (int m = 0; m < nB; ++m) {
      addBlock(x, m);
      const int j = m - 1;
      if (j >= 1 && j <= nB - 2) onWindow(j, window(j));
    }
  }

 private:
  // The three sums of block m.
  void addBlock(const int16_t* x, int m);
  // Block k (at `block`) as a DoubleBlock, converted on first use.
  const double* converted(const int16_t* block, int k);
  const double* window(int j);
  double* sums(std::vector<double>& ring, int m) { return ring.data() + static_cast<std::size_t>(m % 3) * stride_; }

  int blockLength_;
  int maxLag_;
  int lags_;
  int stride_;  // lags_ and the cross sums' slack
  CrossSums crossSums_;
  std::vector<double> within_;    // Z of the last three blocks
  std::vector<double> next_;      // C1 of the last three blocks
  std::vector<double> afterNext_; // C2 of the last three blocks
  struct Converted {
    DoubleBlock block;
    int index = -1;  // the block it holds
  };
  std::vector<Converted> converted_;  // the last three blocks, for a version on doubles
  std::vector<double> result_;
};

}  // namespace featfront
