// The area under the ROC curve of scores meant to be higher for positives:
// the share of (positive, negative) pairs ordered right, ties counting half.
#pragma once

#include <cstdint>
#include <vector>

namespace quillo::testing {

inline double areaUnderRoc(const std::vector<int32_t>& positives, const std::vector<int32_t>& negatives) {
  if (positives.empty() || negatives.empty()) return 0;
  double wins = 0;
  for (int32_t p : positives) {
    for (int32_t n : negatives) wins += p > n ? 1.0 : p == n ? 0.5 : 0.0;
  }
  return wins / (static_cast<double>(positives.size()) * static_cast<double>(negatives.size()));
}

}  // namespace quillo::testing
