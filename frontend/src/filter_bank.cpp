#include "featfront/filter_bank.h"

#include <cmath>
#include <cstdio>

#include "featfront/allocation.h"
#include "featfront/frame_lanes.h"

namespace featfront {
namespace {

double melOf(double hz) { return 1127.0 * std::log(1.0 + hz / 700.0); }
double hzOfMel(double mel) { return 700.0 * (std::exp(mel / 1127.0) - 1.0); }

}  // namespace

int FBank::build(int fftSize, float lo, float hi) {
  fftSize_ = fftSize;
  const int half = fftSize / 2;
  fres_ = 16000.0f / (static_cast<float>(fftSize) * 700.0f);
  loHz_ = lo;
  hiHz_ = hi;
  if (lo < 0) {
    klo_ = 2;
    mlo_ = 0;
  } else {
    mlo_ = static_cast<float>(melOf(lo));
    klo_ = static_cast<int>(std::trunc(fftSize * static_cast<double>(lo) / 16000.0 + 2.5));
    if (klo_ < 2) klo_ = 2;
  }
  if (hi < 0) {
    mhi_ = static_cast<float>(1127.0 * std::log(1.0 + half * static_cast<double>(fres_)));
    khi_ = half;
  } else {
    mhi_ = static_cast<float>(melOf(hi));
    khi_ = static_cast<int>(std::trunc(fftSize * static_cast<double>(hi) / 16000.0 + 0.5));
    if (khi_ > half) khi_ = half;
  }

  cf_ = allocateTable<float>(kChannels + 2);
  if (!cf_) {
    std::printf("FBank.cf Alloc Failed!\n");
    return -1;
  }
  for (int i = 0; i <= kChannels + 1; ++i) cf_[i] = unwarpedCentre(i);
  loChan_ = allocateTable<int16_t>(half + 1);
  if (!loChan_) {
    std::printf("FBank.loChan Alloc Failed!\n");
    return -1;
  }
  loWt_ = allocateTable<float>(half + 1);
  if (!loWt_) {
    std::printf("FBank.loWt Alloc Failed!\n");
    return -1;
  }
  placeLines();
  return 0;
}

float FBank::unwarpedCentre(int i) const {
  return mlo_ + static_cast<float>(i) * (mhi_ - mlo_) / static_cast<float>(kChannels + 1);
}

float FBank::lineMel(int k) const {
  return static_cast<float>(1127.0 * std::log(1.0 + (k - 1) * static_cast<double>(fres_)));
}

void FBank::placeLines() {
  const int half = fftSize_ / 2;
  loChan_[0] = -1;
  loWt_[0] = 0;
  int ch = 1;
  for (int k = 1; k <= half; ++k) {
    if (k < klo_ || k > khi_) {
      loChan_[k] = -1;
      loWt_[k] = 0;
      continue;
    }
    const float m = lineMel(k);
    while (ch <= kChannels + 1 && cf_[ch] < m) ++ch;
    if (ch > kChannels + 1) {
      // Above the top edge (possible only when a warp pulls the top centre
      // below the last line): the line lies outside every channel.
      loChan_[k] = -1;
      loWt_[k] = 0;
      continue;
    }
    const int j = ch - 1;
    loChan_[k] = static_cast<int16_t>(j);
    loWt_[k] = j > 0 ? (cf_[j + 1] - m) / (cf_[j + 1] - cf_[j]) : (cf_[1] - m) / (cf_[1] - mlo_);
  }
  // Lines with loChan c follow those with c - 1; lines outside every channel
  // (-1, only above the top centre) come last and feed nothing that is read.
  int k = klo_;
  for (int c = 0; c <= kChannels + 1; ++c) {
    linesFrom_[c] = k;
    while (k <= khi_ && loChan_[k] == c) ++k;
  }
}

template <typename T>
void FBank::accumulate(const T* e, T* fb) const {
  // Each channel sums its shares in the order of the lines, as adding line by
  // line into both channels of each line would, but in a register instead of
  // through memory. A line's two shares are wt e and e - wt e.
  const float* wt = loWt_.get();
  fb[0] = 0.0f;
  for (int c = 1; c <= kChannels; ++c) {
    T sum = 0.0f;
    for (int k = linesFrom_[c - 1]; k < linesFrom_[c]; ++k) sum += e[k] - wt[k] * e[k];
    for (int k = linesFrom_[c]; k < linesFrom_[c + 1]; ++k) sum += wt[k] * e[k];
    fb[c] = sum;
  }
}

template void FBank::accumulate(const float*, float*) const;
template void FBank::accumulate(const FrameLanes*, FrameLanes*) const;

double FBank::warpHz(double f, double alpha, double cl, double cu) const {
  if (std::fabs(alpha - 1.0) < 0.001) return f;
  const double s = 1.0 / alpha;
  const double cuw = 2.0 * cu / (1.0 + s);
  const double clw = 2.0 * cl / (1.0 + s);
  const double minF = loHz_;
  const double maxF = hiHz_;
  if (f > cuw) return s * cuw + (maxF - s * cuw) / (maxF - cuw) * (f - cuw);
  if (f < clw) return minF + (s * clw - minF) / (clw - minF) * (f - minF);
  return s * f;
}

int FBank::warp(float alpha, float loWarpCut, float hiWarpCut) {
  if (loWarpCut < 0 || hiWarpCut < 0) {
    std::printf("Warning: LowWarpCut or HighWarpCut Not Specified!\n");
    return -1;
  }
  if (!cf_ || !loWt_ || !loChan_) {
    std::printf("FBank Not Init!\n");
    return -1;
  }
  for (int i = 1; i <= kChannels + 1; ++i) {
    const double f = hzOfMel(unwarpedCentre(i));
    cf_[i] = static_cast<float>(melOf(warpHz(f, alpha, loWarpCut, hiWarpCut)));
  }
  placeLines();
  return 0;
}

}  // namespace featfront
