// A word's three-letter pitch pattern (H high, M middle, L low for its
// start, middle and end) from the contour values above 50 over its frames.
// Frames outside the contour count as frames without pitch.
#pragma once

#include <cstdint>
#include <string>

#include "pitch_contour.h"

namespace quillo::scoring {

// One of "MMM", "HML", "LMH", "MHL", "LHM", "LHL", "HLM", "MLH", "HLH".
std::string wordPattern(const PitchContour& contour, int32_t first, int32_t last);

}  // namespace quillo::scoring
