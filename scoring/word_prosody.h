// A word's prosody: its pitch at `points` evenly spaced positions from its
// first to its last frame, "%.1f" each, separated by single spaces. Between
// frames the value is interpolated linearly, except that a neighbour
// without pitch never pulls it toward 0. Frames outside the contour count as
// frames without pitch.
#pragma once

#include <cstdint>
#include <string>

#include "pitch_contour.h"

namespace quillo::scoring {

// "" when `points` is below 2.
std::string wordProsody(const PitchContour& contour, int32_t first, int32_t last, int32_t points);

}  // namespace quillo::scoring
