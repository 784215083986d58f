/*
 * Scores how the pitch moves at the end of a frame range against an expected direction. The median
 * of the whole contour serves as the speaker's reference, the last voiced stretch is converted to
 * semitones around it, and its movement becomes a score from 0 to 100. Contour values above zero
 * count as voiced.
 */
#include "intonation.h"

#include <algorithm>
#include <cmath>

namespace sentrec {

namespace {

// Up to three unvoiced frames in a row stay inside a stretch; a fourth ends it.
constexpr int32_t kBridgedGap = 3;
constexpr size_t kMinVoiced = 4;
constexpr size_t kWidenedVoiced = 6;
constexpr int32_t kWidenedFrames = 50;
constexpr size_t kLevelFrames = 3;
constexpr size_t kDropFrames = 4;
constexpr double kDropSemitones = 0.5;

double semitones(double hz, double reference) { return 12.0 * std::log2(hz / reference); }

// Takes a copy because nth_element reorders it. The list must not be empty; an even count gives
// the upper middle value, so 100, 110, 120, 130 gives 120.
double median(std::vector<double> values) {
  const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double mean(std::vector<double>::const_iterator begin, std::vector<double>::const_iterator end) {
  double sum = 0;
  for (auto it = begin; it != end; ++it) sum += *it;
  return sum / double(end - begin);
}

// The pitch values of the voiced frames first..last, in frame order.
std::vector<double> voicedValues(const std::vector<int32_t>& contour, int32_t first, int32_t last) {
  std::vector<double> values;
  first = std::max<int32_t>(first, 0);
  last = std::min<int32_t>(last, int32_t(contour.size()) - 1);
  for (int32_t f = first; f <= last; ++f)
    if (contour[size_t(f)] > 0) values.push_back(contour[size_t(f)]);
  return values;
}

// The values of the last voiced stretch in frames first..last.
std::vector<double> lastStretch(const std::vector<int32_t>& contour, int32_t first, int32_t last) {
  first = std::max<int32_t>(first, 0);
  last = std::min<int32_t>(last, int32_t(contour.size()) - 1);
  int32_t end = last;
  while (end >= first && contour[size_t(end)] == 0) --end;
  int32_t start = end;
  for (int32_t f = end, gap = 0; f >= first && gap <= kBridgedGap; --f) {
    if (contour[size_t(f)] > 0) start = f, gap = 0;
    else ++gap;
  }
  return end < first ? std::vector<double>{} : voicedValues(contour, start, end);
}

}  // namespace

std::optional<double> endMovement(const std::vector<int32_t>& contour, int32_t first, int32_t last) {
  const std::vector<double> all = voicedValues(contour, 0, int32_t(contour.size()) - 1);
  if (all.size() < kMinVoiced) return std::nullopt;
  const double speaker = median(all);

  std::vector<double> stretch = lastStretch(contour, first, last);
  if (stretch.size() < kMinVoiced) {
    std::vector<double> part = voicedValues(contour, first, last);
    // Still too few voiced frames in the range: look at the 50 frames ending at last, which may
    // reach back before first.
    if (part.size() < kMinVoiced) part = voicedValues(contour, last - kWidenedFrames + 1, last);
    if (part.size() < kMinVoiced) return std::nullopt;
    stretch.assign(part.end() - std::ptrdiff_t(std::min(kWidenedVoiced, part.size())), part.end());
  }
  for (double& v : stretch) v = semitones(v, speaker);

  // At least four values remain here, so edge is 2 or 3 and the two ends never overlap.
  const auto edge = std::ptrdiff_t(std::min(kLevelFrames, stretch.size() / 2));
  const double endLevel = mean(stretch.end() - edge, stretch.end());
  const double startLevel = mean(stretch.begin(), stretch.begin() + edge);
  // Averages the rise within the stretch and the end's height above the speaker's median: from -1
  // to 3 semitones gives (4 + 3) / 2 = 3.5.
  double movement = ((endLevel - startLevel) + endLevel) / 2;
  // Compares the last value with the fourth from the end, an index that kMinVoiced keeps valid. A
  // fall of more than half a semitone is added in full, so a late drop of 2 turns 3.5 into 1.5.
  const double drop = stretch.back() - stretch[stretch.size() - kDropFrames];
  if (drop < -kDropSemitones) movement += drop;
  return movement;
}

int32_t intonationScore(float expected, const std::vector<int32_t>& contour, int32_t first,
                        int32_t last) {
  const auto movement = endMovement(contour, first, last);
  // Too little voicing scores 0, the same as the worst movement.
  if (!movement) return 0;
  double score = 0;
  // Only the sign of expected counts. No movement gives 50 when a rise or fall is expected, and 4
  // semitones the right way gives 100; when level is expected, 2 semitones either way gives 50.
  if (expected > 0) score = 50 + 12.5 * *movement;
  else if (expected < 0) score = 50 - 12.5 * *movement;
  else score = 100 - 25 * std::fabs(*movement);
  return int32_t(std::lround(std::clamp(score, 0.0, 100.0)));
}

}  // namespace sentrec
