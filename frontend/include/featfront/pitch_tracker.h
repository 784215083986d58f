// PitchTracker: a pitch contour and a speech/silence marking over a whole
// utterance, from an autocorrelation pitch detector per block of one frame
// shift, smoothing of voiced stretches, speech stretches and spans, and
// interpolation of the pitch across unvoiced stretches.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "featfront/autocorrelation.h"

namespace featfront {

// The results of one block. Lag: pitch period in samples (32 to 200), 0 no
// pitch, 1 unvoiced inside speech, -1 silence.
struct PitchBlock {
  float energy;  // dB, centred on the utterance and clamped to -25..25
  int32_t lag;
  float pitch;   // Hz, finally relative to the utterance's mean pitch
  float peak;    // normalised autocorrelation at the lag; smoothing weight
};
static_assert(sizeof(PitchBlock) == 16);

class PitchTracker {
 public:
  static constexpr int kMinBlocks = 30;
  static constexpr int kMaxStretch = 200;  // blocks smoothed at once
  static constexpr int kEnergyLanes = 16;  // windows whose energies are summed side by side

  // The lags each block's autocorrelation sums: all, or from minLag on and
  // the lower ones only where the detection depends on them (the same
  // results from fewer products).
  enum class Lags { kAll, kAsNeeded };

  PitchTracker(int shiftMs, int samplesPerMs, CrossSums crossSums = bestCrossSums(),
               Lags lags = Lags::kAsNeeded);
  PitchTracker(const PitchTracker&) = delete;
  PitchTracker& operator=(const PitchTracker&) = delete;
  virtual ~PitchTracker();

  // Analyses `count` samples. Returns the block count nB, or -1 (nothing
  // written) when it is below 30.
  int analyse(const int16_t* x, int count);

  // The blocks of the last analysis that ran (valid for its nB blocks).
  const PitchBlock* blocks() const { return blocks_.get(); }
  int blockLength() const { return blockLength_; }
  int window() const { return window_; }
  int maxLag() const { return maxLag_; }
  int minLag() const { return minLag_; }
  int speechStart() const { return speechStart_; }
  int speechEnd() const { return speechEnd_; }

  // The phases after detection, on blocks already holding energy, lag and
  // peak (usable alone on hand-made blocks): energy normalisation, smoothing,
  // speech stretches and span, long pauses and relative pitch.
  void normaliseEnergy(PitchBlock* b, int nB) const;
  void smoothVoicedStretches(PitchBlock* b, int nB);
  static void markSpeechStretches(PitchBlock* b, int nB);
  void markSpeechSpan(PitchBlock* b, int nB);
  void markLongPauses(PitchBlock* b) const;
  static void relativePitch(PitchBlock* b, int nB);

 private:
  void detect(const int16_t* x, int nB);
  void detectBlock(const double* autocorrelation, PitchBlock& block);
  void blockEnergies(const int16_t* x, int nB);
  void smoothStretch(PitchBlock* b, int count);
  float smoothedLag(const PitchBlock* b, int count, int at) const;

  int samplesPerMs_;
  int blockLength_;
  int window_;
  int maxLag_;
  int minLag_;
  int firstLag_;  // the lowest lag summed for every block
  WindowAutocorrelator autocorrelator_;
  std::vector<float> energyWork_;  // the squares of kEnergyLanes windows
  int speechStart_ = 0;
  int speechEnd_ = 0;
  std::unique_ptr<PitchBlock[]> blocks_;
  int capacity_ = 0;
  // The normalised autocorrelation by lag (with room for a vector read past
  // the last lag), then the smoothed lags of one stretch.
  float work_[kMaxLagLimit + 8] = {};
};

}  // namespace featfront
