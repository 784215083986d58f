// Speech as the engines hand it to the acoustic model: a copy with a faint
// deterministic dither (a value of -1, 0 or +1 added to each sample from a fixed
// pseudo-random sequence), so runs of exact zero samples, which break the
// acoustic model's alignment, never reach it. The same samples always give
// the same copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillo::engines {

std::vector<int16_t> dithered(const int16_t* samples, size_t count);

}  // namespace quillo::engines
