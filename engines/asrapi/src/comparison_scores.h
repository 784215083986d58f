// The scores of a take against a reference from their warping path.
#pragma once

#include <cstdint>
#include <vector>

#include "engine_settings.h"
#include "time_warping.h"
#include "utterance_features.h"
#include "word_placer.h"

namespace asrapi {

// q mapped linearly onto 100 at `full` and 0 at `zero`, clamped, rounded.
int32_t calibrated(double q, double full, double zero);

// Spectral agreement: the mean frame distance along the path.
int32_t accuracyScore(const WarpPath& path, const Calibration& c);

// Agreement of the relative pitch contours: the rms difference in semitones
// (each frame's modulo an octave) over the path's steps where both contours have
// a value (voiced, or interpolated inside speech); 0 without such steps.
int32_t pitchScore(const WarpPath& path, const Utterance& reference, const Utterance& take, const Calibration& c);

// The ratio of the speech durations: 100 at equal length, 0 at a ratio of
// exp(speedZero) either way, linear in the logarithm of the ratio between.
int32_t speedScore(int referenceFrames, int takeFrames, const Calibration& c);

struct WordResult {
  int32_t score;
  int32_t firstFrame;  // on the whole take, 10 ms frames
  int32_t lastFrame;
};

// Each word (a span on the whole reference) scored as the accuracy of the
// path's steps within it, and placed on the take through the path. A word
// outside the speech gets the nearest step.
std::vector<WordResult> wordResults(const std::vector<WordSpan>& words, const WarpPath& path,
                                    const Utterance& reference, const Utterance& take, const Calibration& c);

}  // namespace asrapi
