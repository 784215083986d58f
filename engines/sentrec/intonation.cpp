#include "intonation.h"

#include <algorithm>
#include <cmath>

namespace sentrec {

namespace {

constexpr size_t kMinVoiced = 6;
constexpr int32_t kWidenedFrames = 50;

std::vector<double> voicedValues(const std::vector<int32_t>& contour, int32_t first, int32_t last) {
  std::vector<double> values;
  first = std::max<int32_t>(first, 0);
  last = std::min<int32_t>(last, int32_t(contour.size()) - 1);
  for (int32_t f = first; f <= last; ++f)
    if (contour[size_t(f)] > 0) values.push_back(contour[size_t(f)]);
  return values;
}

double mean(std::vector<double>::const_iterator begin, std::vector<double>::const_iterator end) {
  double sum = 0;
  for (auto it = begin; it != end; ++it) sum += *it;
  return sum / double(end - begin);
}

}  // namespace

std::optional<double> endMovement(const std::vector<int32_t>& contour, int32_t first, int32_t last) {
  std::vector<double> values = voicedValues(contour, first, last);
  if (values.size() < kMinVoiced) values = voicedValues(contour, last - kWidenedFrames + 1, last);
  if (values.size() < kMinVoiced) return std::nullopt;
  const auto third = std::ptrdiff_t(values.size() / 3);
  const double start = mean(values.begin(), values.begin() + third);
  const double end = mean(values.end() - third, values.end());
  return 12.0 * std::log2(end / start);
}

int32_t intonationScore(float expected, const std::vector<int32_t>& contour, int32_t first,
                        int32_t last) {
  const auto movement = endMovement(contour, first, last);
  if (!movement) return 0;
  double score = 0;
  if (expected > 0) score = 50 + 12.5 * *movement;
  else if (expected < 0) score = 50 - 12.5 * *movement;
  else score = 100 - 25 * std::fabs(*movement);
  return int32_t(std::lround(std::clamp(score, 0.0, 100.0)));
}

}  // namespace sentrec
