// The take as the comparison engine takes it: 8000 Hz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillo::scoring {

// Every second sample, starting with the first: a plain 2:1 decimation
// without filtering, whatever the take's rate.
std::vector<int16_t> everySecondSample(const std::vector<int16_t>& samples);

}  // namespace quillo::scoring
