// PlpAnalyzer: the MF-PLP analysis of one utterance of 16 kHz, 16-bit speech.
// Each object owns all its state (tables, FFT, pitch tracker, frame and lag
// stores), so analyzers on different threads are independent.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "featfront/filter_bank.h"
#include "featfront/pitch_tracker.h"
#include "featfront/plp_model.h"
#include "featfront/real_frame_transform.h"

namespace featfront {

class PlpAnalyzer {
 public:
  static constexpr int kMaxFrames = 6000;
  static constexpr int kFrameValues = 42;
  static constexpr int kAnalysedValues = 14;  // values 0 to 13 of each frame
  static constexpr int kSamplesPerMs = 16;
  static constexpr int kChannels = FBank::kChannels;

  // Frame length and shift in samples (both above 0).
  PlpAnalyzer(int frameLength, int frameShift);
  PlpAnalyzer(const PlpAnalyzer&) = delete;
  PlpAnalyzer& operator=(const PlpAnalyzer&) = delete;
  virtual ~PlpAnalyzer();

  // Makes the FFT, filter bank, PLP tables, window and pitch tracker. Returns
  // 0, or -1 after the failure message of the step that failed (the later
  // steps are then not made and ready() stays false).
  int initialise(float loFreq, float hiFreq, bool usePower, int loWarpCut, int hiWarpCut,
                 int cepLifter);
  bool ready() const { return pitch_ != nullptr; }

  // Frames of `sampleCount` samples in the configured geometry; 0 when the
  // input is shorter than one frame.
  int frameCount(int sampleCount) const;

  // Analyses the utterance into the frame and lag stores: values 0 to 12 per
  // frame, then value 13 and the lags from the pitch tracker (0 and lag 0 for
  // frames the tracker has no block for). Returns 0, or -1 when not ready,
  // when the frame count is outside 1 to maxFrames() (nothing written), or
  // after "lpcGain Negative" (frames from that one on are not written).
  int analyse(const int16_t* samples, int sampleCount);

  // The most frames an analysis takes: kMaxFrames, as one RunFE call, unless
  // a caller that analyses longer utterances whole raises it.
  int maxFrames() const { return maxFrames_; }
  // Grows the frame and lag stores to hold `frames` frames (never shrinks).
  void reserveFrames(int frames);

  // Writes the frame count of the last analysis and copies its records
  // (42 floats each) and lags.
  void copyOut(float* features, int32_t* lags, int32_t* frameCount) const;

  // Re-places the filter bank for warp factor alpha. 0, or -1 after a message.
  int warp(float alpha);

  // The stages of one frame, used by analyse and usable alone:
  // pre-emphasis, window and FFT of the frame at `frame` into the spectrum
  // values of lines klo to khi (indexed by line)...
  const float* spectrum(const int16_t* frame);
  // ...and the filter bank and PLP model into values 0 to 12; false when the
  // prediction gain is not above 0.
  bool plpValues(const float* spectrum, float* values);

  int frameLength() const { return frameLength_; }
  int frameShift() const { return frameShift_; }
  int fftSize() const { return fftSize_; }
  bool usePower() const { return usePower_; }
  const std::vector<float>& window() const { return window_; }
  const FBank& bank() const { return bank_; }
  const PlpModel& model() const { return model_; }
  PitchTracker* pitchTracker() { return pitch_.get(); }
  const float* frameStore() const { return frames_.data(); }
  const int32_t* lagStore() const { return lags_.data(); }
  int analysedFrames() const { return analysedFrames_; }

 private:
  // Pre-emphasis, window and FFT of the frame at `frame` into the spectrum
  // values lines[k] of the lines k from klo to khi.
  void transform(const int16_t* frame, float* lines);
  void copyPitch(int blocks);

  int frameLength_;
  int frameShift_;
  int samplesPerMs_ = 0;
  bool usePower_ = true;
  float loWarpCut_ = -1;
  float hiWarpCut_ = -1;
  int fftSize_ = 0;
  std::unique_ptr<RealFrameTransform> frameTransform_;
  std::vector<float> window_;
  FBank bank_;
  PlpModel model_;
  std::unique_ptr<PitchTracker> pitch_;
  int maxFrames_ = kMaxFrames;
  std::vector<float> frames_;  // maxFrames_ records of kFrameValues
  std::vector<int32_t> lags_;  // maxFrames_
  int analysedFrames_ = 0;
  // Work buffers of one frame, made once by initialise.
  std::vector<float> spectrum_;
  float channelEnergies_[kChannels + 1] = {};
  // The same for a group of frames analysed side by side.
  std::vector<PlpModel::Group> groupSpectra_;
  std::vector<float> groupRows_;  // the spectra of the group's frames, one row each
  PlpModel::Group groupEnergies_[kChannels + 1] = {};
};

}  // namespace featfront
