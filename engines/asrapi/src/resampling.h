// Sample-rate conversion of whole utterances (speexdsp's resampler).
#pragma once

#include <cstdint>
#include <vector>

namespace asrapi {

// `samples` at `fromRate` Hz as samples at `toRate` Hz, filtered (quality 5
// of 10: flat to 3.5 kHz for 8 to 16 kHz). Empty input or rates not above 0
// give an empty result.
std::vector<int16_t> resample(const std::vector<int16_t>& samples, int fromRate, int toRate);

}  // namespace asrapi
