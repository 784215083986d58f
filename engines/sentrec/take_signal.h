// The take as the recognizer analyses it: a copy with a faint deterministic
// dither (a value of -1, 0 or +1 added to each sample from a fixed
// pseudo-random sequence), so runs of exact zero samples, which break the
// acoustic model's alignment, never reach it. The same take always gives
// the same copy.
#pragma once

#include <cstdint>
#include <vector>

namespace sentrec {

std::vector<int16_t> ditheredTake(const int16_t* samples, int32_t count);

}  // namespace sentrec
