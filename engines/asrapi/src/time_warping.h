// Dynamic time warping of a take onto a reference within a band around the
// straight line between their ends, so the work grows linearly with length.
#pragma once

#include <utility>
#include <vector>

#include "utterance_features.h"

namespace asrapi {

struct WarpStep {
  int reference;  // frame of the reference
  int take;       // frame of the take
  float distance; // spectral distance of the two frames
};

struct WarpPath {
  std::vector<WarpStep> steps;  // from (0, 0) to (n - 1, m - 1)
  double meanDistance = 0;      // over the steps
};

// Euclidean distance of two feature vectors.
float frameDistance(const FeatureVector& a, const FeatureVector& b);

// The cheapest path with steps (1, 0), (0, 1) and (1, 1) from the first to
// the last frames, confined to cells within `halfWidth` frames of the line
// from (0, 0) to (n - 1, m - 1). Empty when either utterance is empty.
WarpPath warp(const std::vector<FeatureVector>& reference, const std::vector<FeatureVector>& take, int halfWidth);

}  // namespace asrapi
