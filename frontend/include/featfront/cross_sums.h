// Exact cross sums of 16-bit blocks, the inner work of the pitch tracker's
// autocorrelation: out[L] = sum over i = 0 .. count - 1 of p[i] * q(i + L) for
// L = 0 .. maxLag, where q(t) is qBlock[t - offset] for t in
// [offset, offset + qLength) and 0 elsewhere. The offset may be negative: the
// sums from a first lag s on are those at offset - s from lag 0 on, so the
// lags below s cost nothing. Every product of two 16-bit
// samples and every sum of up to kMaxBlockLength of them is an integer below
// 2^53 in magnitude, so each version delivers the same exact doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace featfront {

inline constexpr int kMaxBlockLength = 256;
inline constexpr int kMaxLagLimit = 200;
// out has room for maxLag + 1 + kCrossSumsSlack values: the vector versions
// write whole vectors of lags, past maxLag into that room.
inline constexpr int kCrossSumsSlack = 32;

using CrossSumFn = void (*)(const int16_t* p, int count, const int16_t* qBlock, int qLength, int offset,
                            int maxLag, double* out);

// A block converted to double once, with kDoublePad zeros on either side:
// the double version's tiles read whole vectors of lags past its ends.
inline constexpr int kDoublePad = 40;
class DoubleBlock {
 public:
  explicit DoubleBlock(int length) : values_(static_cast<std::size_t>(length) + 2 * kDoublePad) {}
  // The block's `length` samples.
  void assign(const int16_t* block) {
    for (std::size_t i = 0; i + 2 * kDoublePad < values_.size(); ++i) values_[kDoublePad + i] = block[i];
  }
  const double* samples() const { return values_.data() + kDoublePad; }

 private:
  std::vector<double> values_;
};

// The same sums with p and q given as the samples of DoubleBlocks.
using DoubleCrossSumFn = void (*)(const double* p, int count, const double* qBlock, int qLength, int offset,
                                  int maxLag, double* out);

// The same sums where a fast form holds them exactly, returning false with
// nothing written where it might not.
using BoundedCrossSumFn = bool (*)(const int16_t* p, int count, const int16_t* qBlock, int qLength, int offset,
                                   int maxLag, double* out);

// One version of the sums: on 16-bit blocks, or on DoubleBlocks (each
// block converted once, not on every call); neither when the processor
// lacks what the version needs. A version may also have bounded forms, tried
// first on the 16-bit blocks: the first, then the one per lane.
struct CrossSums {
  CrossSumFn shorts = nullptr;
  DoubleCrossSumFn doubles = nullptr;
  BoundedCrossSumFn bounded = nullptr;
  BoundedCrossSumFn boundedPerLane = nullptr;
  bool supported() const { return shorts != nullptr || doubles != nullptr; }
};

// Reference version in int64.
void crossSumsScalar(const int16_t* p, int count, const int16_t* qBlock, int qLength, int offset, int maxLag,
                     double* out);
// AVX2/FMA over exact doubles, on DoubleBlocks.
CrossSums crossSumsAvx2();
// AVX2 over 16-bit pairs in 32-bit lanes where the blocks' energies bound
// the sums below 2^31, else in lanes of an eighth of the products each where
// the energies bound those, and the AVX2 doubles elsewhere.
CrossSums crossSumsAvx2Pairs();
// AVX-512 VNNI over 16-bit pairs in 32-bit lanes.
CrossSums crossSumsVnni();
// The fastest version the processor runs.
CrossSums bestCrossSums();

}  // namespace featfront
