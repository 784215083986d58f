// What the vector versions of the cross sums share: the span of i each tile
// of lags needs, and a block copied with zeros on either side so that whole
// vectors of lags can be read past its ends.
#pragma once

#include <algorithm>
#include <cstdint>

#include "featfront/cross_sums.h"

namespace featfront {

struct Range {
  int begin;
  int end;
};

// The i for which some lag of [l0, l0 + lags) meets q's non-zero span.
inline Range pairsMeeting(int count, int offset, int qLength, int l0, int lags) {
  const int begin = std::clamp(offset - (l0 + lags - 1), 0, count);
  return {begin, std::clamp(offset + qLength - l0, begin, count)};
}

// The pair steps of a version on 16-bit pairs that meet the products of
// p[i] for i in [r.begin, r.end) in either parity: step s takes p[2s] and
// p[2s + 1] into the sums of even lags and p[2s - 1] and p[2s] into those of
// odd lags.
inline Range stepsFor(Range r) { return r.begin == r.end ? r : Range{r.begin / 2, r.end / 2 + 1}; }

// q(t) >> shift for t in [offset - kPad, offset + qLength + kPad) in a
// zero-padded copy.
template <int kPad>
class PaddedBlock {
 public:
  PaddedBlock(const int16_t* block, int length, int offset, int shift = 0) : offset_(offset) {
    std::fill_n(values_, kPad, int16_t{0});
    for (int i = 0; i < length; ++i) values_[kPad + i] = static_cast<int16_t>(block[i] >> shift);
    std::fill_n(values_ + kPad + length, kPad, int16_t{0});
  }
  const int16_t* at(int t) const { return values_ + kPad + (t - offset_); }

 private:
  int offset_;
  alignas(64) int16_t values_[kMaxBlockLength + 2 * kPad];
};

// The sums in 32-bit lanes of 16-bit pairs (AVX2), where the lanes hold them
// exactly; false, with nothing written, where they might not. For
// processors with AVX2 only.
bool pairCrossSumsAvx2(const int16_t* p, int count, const int16_t* qBlock, int qLength, int offset, int maxLag,
                       double* out);

// The same in 32-bit lanes that each sum one lag over a fixed eighth of p's
// samples, taken where the energies bound every lane's own sum within
// +-(2^31 - 1); false, with nothing written, elsewhere. AVX2 only.
bool slotCrossSumsAvx2(const int16_t* p, int count, const int16_t* qBlock, int qLength, int offset, int maxLag,
                       double* out);

}  // namespace featfront
