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
// (Z + C1 + C2)[j - 1] + (Z + C1)[j] + Z[j + 1]. The shared sums cover the
// lags firstLag .. maxLag; lag 0 (the window's energy) always comes too, and
// lower lags of a window on request.
class WindowAutocorrelator {
 public:
  WindowAutocorrelator(int blockLength, int firstLag, int maxLag, CrossSums crossSums = bestCrossSums());

  // Calls onWindow(j, r) for j = 1 .. nB - 2 in order; r[L] holds lag L's sum
  // for L = 0 and firstLag .. maxLag, and the lags lowerLags adds.
  template <typename OnWindow>
  void run(const int16_t* x, int nB, OnWindow&& onWindow) {
    // Nothing kept is of this signal's blocks.
    for (Converted& c : converted_) c.index = -1;
    for (LowerSums& l : lower_) l.block = -1;
    x_ = x;
    for (int m = 0; m < nB; ++m) {
      addBlock(m);
      const int j = m - 1;
      if (j >= 1 && j <= nB - 2) onWindow(j, window(j));
    }
  }

  // Within onWindow: adds the lags from `from` up to those already in the
  // window's r. The parts of those lags are kept for the next windows that
  // share them.
  void lowerLags(int from);

 private:
  void addBlock(int m);
  // The cross sums of block k with block m, whose first sample comes
  // `offset` samples after block k's, for lags first .. last into out.
  void pairSums(int k, int m, int offset, int first, int last, double* out);
  // Block k as a DoubleBlock, converted on first use.
  const double* converted(int k);
  const int16_t* block(int k) const { return x_ + static_cast<std::ptrdiff_t>(k) * blockLength_; }
  const double* window(int j);
  // The sums of block k with block k + distance at the lags from `from` up
  // to firstLag, by lag.
  const double* lowerSums(int distance, int k, int from);
  double* sums(std::vector<double>& ring, int m) { return ring.data() + static_cast<std::size_t>(m % 3) * stride_; }

  int blockLength_;
  int firstLag_;
  int maxLag_;
  int stride_;  // the lags firstLag .. maxLag and the cross sums' slack
  CrossSums crossSums_;
  std::vector<double> within_;    // Z of the last three blocks
  std::vector<double> next_;      // C1 of the last three blocks
  std::vector<double> afterNext_; // C2 of the last three blocks
  double energy_[3] = {};         // Z at lag 0 of the last three blocks
  struct Converted {
    DoubleBlock block;
    int index = -1;  // the block it holds
  };
  std::vector<Converted> converted_;  // the last three blocks, for a version on doubles
  // The sums of one block pair below firstLag, kept for the windows that
  // share the pair.
  struct LowerSums {
    int block = -1;            // k of the pair k, k + distance
    int lowest = 0;            // held for the lags lowest .. firstLag - 1
    std::vector<double> sums;  // by lag
  };
  LowerSums lower_[9];             // by distance (Z, C1, C2), then k mod 3
  std::vector<double> lowerWork_;  // lower sums with the cross sums' slack
  std::vector<double> result_;     // r of the current window, by lag
  const int16_t* x_ = nullptr;
  int window_ = 0;                 // the current window's j
  int windowLowest_ = 0;           // result_ holds its lags from here to maxLag
};

}  // namespace featfront
