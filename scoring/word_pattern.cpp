#include "word_pattern.h"

#include <array>
#include <vector>

namespace quillo::scoring {

namespace {

constexpr int32_t kLowestPitch = 50;

std::string patternOfBins(int64_t a, int64_t b, int64_t c) {
  if (a < b && b < c) return "LMH";
  if (a > b && b > c) return "HML";
  if (b >= a && b >= c) {  // a peak or a plateau
    if (a / 2 > c) return "MHL";
    if (c / 2 > a) return "LHM";
    return "LHL";
  }
  if (a / 2 > c) return "HLM";  // a valley
  if (c / 2 > a) return "MLH";
  return "HLH";
}

}  // namespace

std::string wordPattern(const PitchContour& contour, int32_t first, int32_t last) {
  std::vector<int64_t> values;
  for (int64_t f = first; f <= last; ++f)
    if (const int32_t v = pitchAt(contour, f); v > kLowestPitch) values.push_back(v);
  const int64_t n = int64_t(values.size());
  if (n <= 1) return "MMM";
  if (n == 2) {
    if (values[0] > values[1]) return "HML";
    if (values[0] < values[1]) return "LMH";
    return "MMM";
  }
  std::array<int64_t, 3> sums{}, counts{};
  for (int64_t i = 0; i < n; ++i) {
    const auto bin = size_t(2 * i / (n - 1));  // bin 2 receives only the last value
    sums[bin] += values[size_t(i)];
    ++counts[bin];
  }
  return patternOfBins(sums[0] / counts[0], sums[1] / counts[1], sums[2] / counts[2]);
}

}  // namespace quillo::scoring
