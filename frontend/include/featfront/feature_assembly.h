// Completion of the 42-value frames: normalisation of the 13 PLP values over
// the utterance's non-silent frames, then first and second differences.
#pragma once

#include <cstdint>

#include "featfront/plp_analyzer.h"

namespace featfront {

// The fewest frames the differences need (two on each side of a frame).
inline constexpr int kFewestFrames = 5;

// Subtracts from values 0 to 12 of every frame their mean over the frames
// whose lag is not -1, and with `useCvn` divides by their standard deviation
// (at least 0.001). With no such frame nothing changes.
void normaliseFeatures(float* features, const int32_t* lags, int n, bool useCvn);

// Values 14 + d (d(t) = v(t + 2) - v(t - 2)) and 28 + d (differences of those
// over t - 1 and t + 1) for d = 0 to 13, with the two edge frames on each side
// copying frame 2 or frame n - 3. Needs n >= kFewestFrames.
void appendDifferences(float* features, int n);

enum class ExtractionStatus { kOk, kNotReady, kFrameCountOutOfRange };

struct Extraction {
  ExtractionStatus status;
  int frames;  // the analysis frame count, also when it is out of range
};

// The complete 42-value frames and lags of one utterance: analysis, copy-out,
// normalisation and differences. Frame counts outside kFewestFrames to the
// analyzer's maxFrames() are refused before any analysis.
Extraction extractFeatures(PlpAnalyzer& analyzer, const int16_t* samples, int sampleCount,
                           bool useCvn, float* features, int32_t* lags);

}  // namespace featfront
