#include "time_warping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace asrapi {
namespace {

constexpr double kUnreached = std::numeric_limits<double>::infinity();

// Row i of the band: take frames lo..hi.
struct BandRow {
  int lo;
  int hi;
};

}  // namespace

float frameDistance(const FeatureVector& a, const FeatureVector& b) {
  float sum = 0;
  for (int k = 0; k < kCompared; ++k) {
    const float d = a[k] - b[k];
    sum += d * d;
  }
  return std::sqrt(sum);
}

WarpPath warp(const std::vector<FeatureVector>& reference, const std::vector<FeatureVector>& take, int halfWidth) {
  WarpPath path;
  const int n = static_cast<int>(reference.size());
  const int m = static_cast<int>(take.size());
  if (n == 0 || m == 0) return path;
  // The band must let each row reach the next one: at least the slope of the line.
  const int width = std::max(halfWidth, (m + n - 1) / n + 1);
  std::vector<BandRow> rows(n);
  size_t cells = 0;
  for (int i = 0; i < n; ++i) {
    const int centre = n == 1 ? 0 : static_cast<int>(std::lround(static_cast<double>(i) * (m - 1) / (n - 1)));
    rows[i] = {std::max(0, centre - width), std::min(m - 1, centre + width)};
    cells += static_cast<size_t>(rows[i].hi - rows[i].lo + 1);
  }
  // Accumulated costs and the frame distances, band cells only, row after row.
  std::vector<size_t> rowStart(n);
  size_t next = 0;
  for (int i = 0; i < n; ++i) rowStart[i] = next, next += static_cast<size_t>(rows[i].hi - rows[i].lo + 1);
  std::vector<double> cost(cells, kUnreached);
  std::vector<float> local(cells);
  const auto at = [&](int i, int j) -> double {
    if (i < 0 || j < rows[i].lo || j > rows[i].hi) return kUnreached;
    return cost[rowStart[i] + static_cast<size_t>(j - rows[i].lo)];
  };
  for (int i = 0; i < n; ++i) {
    for (int j = rows[i].lo; j <= rows[i].hi; ++j) {
      const size_t c = rowStart[i] + static_cast<size_t>(j - rows[i].lo);
      const float d = frameDistance(reference[i], take[j]);
      local[c] = d;
      if (i == 0 && j == 0) {
        cost[c] = d;
        continue;
      }
      // A diagonal step counts its cell twice, so paths of any shape weigh alike.
      const double best = std::min({at(i - 1, j - 1) + d, at(i - 1, j), at(i, j - 1)});
      cost[c] = best + d;
    }
  }
  if (!std::isfinite(at(n - 1, m - 1))) return path;
  int i = n - 1;
  int j = m - 1;
  double total = 0;
  while (true) {
    const float d = local[rowStart[i] + static_cast<size_t>(j - rows[i].lo)];
    path.steps.push_back({i, j, d});
    total += d;
    if (i == 0 && j == 0) break;
    const double diagonal = at(i - 1, j - 1);
    const double up = at(i - 1, j);
    const double left = at(i, j - 1);
    if (diagonal + d <= up && diagonal + d <= left) --i, --j;
    else if (up <= left) --i;
    else --j;
  }
  std::reverse(path.steps.begin(), path.steps.end());
  path.meanDistance = total / static_cast<double>(path.steps.size());
  return path;
}

}  // namespace asrapi
