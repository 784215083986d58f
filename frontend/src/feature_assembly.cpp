/*
 * Turns samples into finished feature frames. The analyzer fills the first 14 values of each
 * frame, normalisation then rewrites values 0 to 12 in place, and the differences over time are
 * appended behind them. That order matters: the differences are taken from normalised values, so
 * dividing by the deviation scales them too.
 */
#include "featfront/feature_assembly.h"

#include <algorithm>
#include <cmath>

namespace featfront {
namespace {

constexpr int kDim = PlpAnalyzer::kFrameValues;
constexpr int kNormalised = 13;                     // values 0 to 12
constexpr int kStatic = PlpAnalyzer::kAnalysedValues;  // values 0 to 13
constexpr int kFirst = kStatic;                     // first differences at 14 + d
constexpr int kSecond = 2 * kStatic;                // second differences at 28 + d
constexpr int kSilence = -1;

float* frameAt(float* features, int t) { return features + static_cast<std::ptrdiff_t>(t) * kDim; }

// Frames 0, 1 copy the values at `offset` of frame 2; frames n - 2, n - 1 those of n - 3.
void copyEdges(float* features, int n, int offset) {
  // Needs n of at least 3, or frames 2 and n - 3 would lie outside the data.
  for (int t : {0, 1}) std::copy_n(frameAt(features, 2) + offset, kStatic, frameAt(features, t) + offset);
  for (int t : {n - 2, n - 1}) {
    std::copy_n(frameAt(features, n - 3) + offset, kStatic, frameAt(features, t) + offset);
  }
}

}  // namespace

// Silent frames are left out of the statistics but are shifted and scaled like the rest. Two
// counted values 1 and 3 give mean 2 and deviation 1, hence -1 and 1. Value 13 is untouched.
void normaliseFeatures(float* features, const int32_t* lags, int n, bool useCvn) {
  float mean[kNormalised] = {};
  int counted = 0;
  for (int t = 0; t < n; ++t) {
    if (lags[t] == kSilence) continue;
    ++counted;
    const float* v = frameAt(features, t);
    for (int d = 0; d < kNormalised; ++d) mean[d] += v[d];
  }
  if (counted == 0) return;  // the means are 0: nothing to subtract
  for (float& m : mean) m /= static_cast<float>(counted);

  float deviation[kNormalised];
  if (useCvn) {
    float squares[kNormalised] = {};
    for (int t = 0; t < n; ++t) {
      if (lags[t] == kSilence) continue;
      const float* v = frameAt(features, t);
      for (int d = 0; d < kNormalised; ++d) squares[d] += (v[d] - mean[d]) * (v[d] - mean[d]);
    }
    for (int d = 0; d < kNormalised; ++d) {
      deviation[d] = std::sqrt(squares[d] / static_cast<float>(counted));
      // The floor avoids division by zero for a constant value; the negated test also catches NaN.
      if (!(deviation[d] > 0.001f)) deviation[d] = 0.001f;
    }
  }
  for (int t = 0; t < n; ++t) {
    float* v = frameAt(features, t);
    for (int d = 0; d < kNormalised; ++d) {
      v[d] -= mean[d];
      if (useCvn) v[d] /= deviation[d];
    }
  }
}

void appendDifferences(float* features, int n) {
  for (int t = 2; t <= n - 3; ++t) {
    const float* ahead = frameAt(features, t + 2);
    const float* behind = frameAt(features, t - 2);
    float* v = frameAt(features, t);
    for (int d = 0; d < kStatic; ++d) v[kFirst + d] = ahead[d] - behind[d];
  }
  // The edges must be filled before the next loop, which reads first differences of frames 1 and n
  // - 2. At frame 2 the second difference is thus first[3] - first[2].
  copyEdges(features, n, kFirst);
  for (int t = 2; t <= n - 3; ++t) {
    const float* next = frameAt(features, t + 1);
    const float* previous = frameAt(features, t - 1);
    float* v = frameAt(features, t);
    for (int d = 0; d < kStatic; ++d) v[kSecond + d] = next[kFirst + d] - previous[kFirst + d];
  }
  copyEdges(features, n, kSecond);
}

Extraction extractFeatures(PlpAnalyzer& analyzer, const int16_t* samples, int sampleCount,
                           bool useCvn, float* features, int32_t* lags) {
  const int n = analyzer.frameCount(sampleCount);
  if (!analyzer.ready()) return {ExtractionStatus::kNotReady, n};
  if (n < kFewestFrames || n > analyzer.maxFrames()) {
    // Returned before anything is written to features or lags.
    return {ExtractionStatus::kFrameCountOutOfRange, n};
  }
  analyzer.analyse(samples, sampleCount);
  int32_t frames = 0;
  analyzer.copyOut(features, lags, &frames);
  normaliseFeatures(features, lags, frames, useCvn);
  appendDifferences(features, frames);
  return {ExtractionStatus::kOk, frames};
}

}  // namespace featfront
