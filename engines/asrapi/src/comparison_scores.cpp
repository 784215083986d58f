/*
 * Turns measured distances, durations and goodness values into whole scores from 0 to 100, and
 * places words on the take. Measurements pass through calibrated for mapping and rounding, and
 * gated scales a finished score by the accuracy. No state is kept between calls, so a path must be
 * passed with the same utterances it was computed from.
 */
#include "comparison_scores.h"

#include <algorithm>
#include <cmath>

namespace asrapi {
namespace {

constexpr double kOctave = 12.0;  // semitones

}  // namespace

int32_t calibrated(double q, double full, double zero) {
  // Equal ends would divide by zero, and a NaN would survive the clamp.
  if (full == zero || !std::isfinite(q)) return 0;
  // The signs cancel when `full` lies below `zero`, as for distances: full 2, zero 6 and q 3 give
  // -3 / -4 = 0.75, so 75.
  const double share = std::clamp((q - zero) / (full - zero), 0.0, 1.0);
  return static_cast<int32_t>(std::lround(100.0 * share));
}

int32_t spectralScore(const WarpPath& path, const Calibration& c) {
  if (path.steps.empty()) return 0;
  return calibrated(path.meanDistance, c.spectralFull, c.spectralZero);
}

int32_t pitchScore(const WarpPath& path, const Utterance& reference, const Utterance& take, const Calibration& c) {
  double sum = 0;
  int counted = 0;
  for (const WarpStep& s : path.steps) {
    const double r = reference.relativePitch[s.reference];
    const double t = take.relativePitch[s.take];
    // The negated tests also skip NaN, which would otherwise spoil the whole sum.
    if (!(r > 0) || !(t > 0)) continue;
    // A pitch tracker's octave slip is not the learner's error: differences
    // are taken modulo an octave, into -6..6 semitones.
    const double raw = 12.0 * std::log2(r / t);
    // A ratio of 1.9 gives raw 11.1, one octave is taken off, and -0.9 remains.
    const double semitones = raw - kOctave * std::round(raw / kOctave);
    sum += semitones * semitones;
    ++counted;
  }
  if (counted == 0) return 0;
  return calibrated(std::sqrt(sum / counted), c.pitchFull, c.pitchZero);
}

int32_t speedScore(int referenceFrames, int takeFrames, const Calibration& c) {
  if (referenceFrames <= 0 || takeFrames <= 0) return 0;
  const double logRatio = std::fabs(std::log(static_cast<double>(takeFrames) / referenceFrames));
  return calibrated(logRatio, 0.0, c.speedZero);
}

int wordSpanFrames(const std::vector<Segment>& words) {
  if (words.empty()) return 0;
  return words.back().lastFrame - words.front().firstFrame + 1;
}

int32_t gated(int32_t score, int32_t accuracy, const Calibration& c) {
  if (!(c.gateAccuracy > 0)) return score;
  // Score 80 at accuracy 30 with a gate of 60 becomes 40.
  const double share = std::clamp(accuracy / c.gateAccuracy, 0.0, 1.0);
  return static_cast<int32_t>(std::lround(score * share));
}

std::vector<WordResult> alignedWordResults(const std::vector<Segment>& takeWords, const std::vector<double>& goodness,
                                           const Calibration& c) {
  std::vector<WordResult> results;
  for (size_t i = 0; i < takeWords.size() && i < goodness.size(); ++i) {
    results.push_back({calibrated(goodness[i], c.wordFull, c.wordZero), takeWords[i].firstFrame, takeWords[i].lastFrame});
  }
  return results;
}

std::vector<WordResult> warpedWordResults(const std::vector<Segment>& referenceWords, const WarpPath& path,
                                          const Utterance& reference, const Utterance& take) {
  std::vector<WordResult> results;
  if (path.steps.empty()) return results;
  const int lastReference = path.steps.back().reference;
  for (const Segment& w : referenceWords) {
    // The word's frames within the reference's speech (path coordinates).
    const int first = std::clamp(w.firstFrame - reference.firstFrame, 0, lastReference);
    const int last = std::clamp(w.lastFrame - reference.firstFrame, first, lastReference);
    // Both start beyond the opposite end so that the first matching step replaces them. The path
    // advances by at most one reference frame per step, so every clamped range meets a step.
    int takeFirst = take.size();
    int takeLast = -1;
    for (const WarpStep& s : path.steps) {
      if (s.reference < first || s.reference > last) continue;
      takeFirst = std::min(takeFirst, s.take);
      takeLast = std::max(takeLast, s.take);
    }
    results.push_back({0, takeFirst + take.firstFrame, takeLast + take.firstFrame});
  }
  return results;
}

}  // namespace asrapi
