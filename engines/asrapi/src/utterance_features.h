// The front end's analysis of one 16 kHz utterance, cut to its speech.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "featfront/plp_analyzer.h"

namespace asrapi {

// Per 10 ms frame: the normalised cepstra C1..C12 and their first
// differences (the values the spectral distance compares) and the relative
// pitch (pitch over the utterance's mean pitch, interpolated across unvoiced
// frames inside speech; 0 where the utterance has no pitch).
inline constexpr int kCompared = 24;
using FeatureVector = std::array<float, kCompared>;

struct Utterance {
  std::vector<FeatureVector> frames;   // speech frames only
  std::vector<float> relativePitch;    // per speech frame
  int firstFrame = 0;                  // the first speech frame within the whole utterance
  int size() const { return static_cast<int>(frames.size()); }
};

class FeatureAnalysis {
 public:
  FeatureAnalysis();
  bool ready() const { return analyzer_.ready(); }

  // The speech of `samples` (16 kHz): the frames from the first to the last
  // one the pitch tracker marks as speech. Empty when the utterance is too
  // short or too long for the analysis, or holds no speech.
  Utterance analyse(const std::vector<int16_t>& samples);

 private:
  featfront::PlpAnalyzer analyzer_;
  std::vector<float> features_;
  std::vector<int32_t> lags_;
};

}  // namespace asrapi
