// FBank: the 26-channel triangular mel filter bank over the spectral lines of
// one frame, with the piecewise-linear vocal-tract-length warp of its centres.
#pragma once

#include <cstdint>
#include <memory>

namespace featfront {


class FBank {
 public:
  static constexpr int kChannels = 26;

  // Builds the unwarped bank for FFT size `fftSize` between `lo` and `hi` Hz.
  // Returns 0, or -1 after an allocation failure message.
  int build(int fftSize, float lo, float hi);

  // Re-places the centres for warp factor `alpha` with the warp cut-offs in Hz
  // (-1 when absent). Returns 0, or -1 after a message (bank unchanged).
  int warp(float alpha, float loWarpCut, float hiWarpCut);

  // Channel energies fb[1..kChannels] of the spectrum values e[klo..khi]
  // (e indexed by spectral line); fb has kChannels + 1 entries. T is float,
  // or FrameLanes for a group of frames at once.
  template <typename T>
  void accumulate(const T* e, T* fb) const;

  int klo() const { return klo_; }
  int khi() const { return khi_; }
  float mlo() const { return mlo_; }
  float mhi() const { return mhi_; }
  int lineCount() const { return fftSize_ / 2 + 1; }
  const float* cf() const { return cf_.get(); }
  const int16_t* loChan() const { return loChan_.get(); }
  const float* loWt() const { return loWt_.get(); }
  // The mel value of spectral line k (counted from 1; transform element k - 1).
  float lineMel(int k) const;
  // The unwarped centre of channel i (0 to kChannels + 1), in mel.
  float unwarpedCentre(int i) const;

 private:
  void placeLines();
  double warpHz(double f, double alpha, double cl, double cu) const;

  int fftSize_ = 0;
  float fres_ = 0;
  int klo_ = 0;
  int khi_ = 0;
  float mlo_ = 0;
  float mhi_ = 0;
  float loHz_ = 0;
  float hiHz_ = 0;
  std::unique_ptr<float[]> cf_;
  std::unique_ptr<int16_t[]> loChan_;
  std::unique_ptr<float[]> loWt_;
  // Lines whose lower channel is c: linesFrom_[c] to linesFrom_[c + 1] - 1
  // (loChan never falls from one line to the next).
  int linesFrom_[kChannels + 2] = {};
};

}  // namespace featfront
