// The pitch contour of a take from the front end's pitch tracker (an
// instance of its own): one value per 10 ms frame, the pitch in Hz rounded
// (16000 / lag) where the tracker found a period, 0 where it found none
// (unvoiced, silence). Empty for takes under 30 frames, which the tracker
// does not analyse.
#pragma once

#include <cstdint>
#include <vector>

namespace sentrec {

std::vector<int32_t> pitchContour(const std::vector<int16_t>& samples);

}  // namespace sentrec
