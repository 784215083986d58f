// The scores of a take against a reference: accuracy and word scores from
// the goodness of the sentence on the take (accuracy also from the spectral
// agreement along the warping path), pitch along the path,
// speed from the aligned words, pitch and speed gated by the accuracy.
#pragma once

#include <cstdint>
#include <vector>

#include "acoustic_decoder.h"
#include "engine_settings.h"
#include "time_warping.h"
#include "utterance_features.h"

namespace asrapi {

// q mapped linearly onto 100 at `full` and 0 at `zero`, clamped, rounded.
int32_t calibrated(double q, double full, double zero);

// Spectral agreement along the path: the mean frame distance, mapped
// strictly (`spectralFull`, `spectralZero`), so only a take nearly the same
// as the reference frame by frame (the same voice or synthesiser) scores.
// It keeps the accuracy of voices the acoustic model hears poorly; real
// learners' takes never come this close to a teacher's.
int32_t spectralScore(const WarpPath& path, const Calibration& c);

// Agreement of the relative pitch contours: the rms difference in semitones
// (each frame's modulo an octave) over the path's steps where both contours have
// a value (voiced, or interpolated inside speech); 0 without such steps.
int32_t pitchScore(const WarpPath& path, const Utterance& reference, const Utterance& take, const Calibration& c);

// The ratio of two durations: 100 at equal length, 0 at a ratio of
// exp(speedZero) either way, linear in the logarithm of the ratio between.
int32_t speedScore(int referenceFrames, int takeFrames, const Calibration& c);

// Frames from the first word's start to the last word's end (pauses
// between words included); 0 without words.
int wordSpanFrames(const std::vector<Segment>& words);

// A pitch or speed score weighed by how surely the take says the
// reference's sentence: in full from an accuracy of `gateAccuracy` up,
// falling in proportion below it, so another sentence cannot score high.
int32_t gated(int32_t score, int32_t accuracy, const Calibration& c);

struct WordResult {
  int32_t score;
  int32_t firstFrame;  // on the whole take, 10 ms frames
  int32_t lastFrame;
};

// The words as the take's own alignment placed them, each scored by its
// goodness (the word mapping).
std::vector<WordResult> alignedWordResults(const std::vector<Segment>& takeWords, const std::vector<double>& goodness,
                                           const Calibration& c);

// Words the take's alignment could not place: the reference's words
// (spans on the whole reference) carried onto the take through the path,
// each scored 0. A word outside the speech gets the nearest step.
std::vector<WordResult> warpedWordResults(const std::vector<Segment>& referenceWords, const WarpPath& path,
                                          const Utterance& reference, const Utterance& take);

}  // namespace asrapi
