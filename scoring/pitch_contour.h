// The pitch contour of the last recognition: one value per 10 ms frame,
// 0 for a frame without pitch. A frame outside the contour has no pitch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillo::scoring {

using PitchContour = std::vector<int32_t>;

inline int32_t pitchAt(const PitchContour& contour, int64_t frame) {
  return frame >= 0 && frame < int64_t(contour.size()) ? contour[size_t(frame)] : 0;
}

}  // namespace quillo::scoring
