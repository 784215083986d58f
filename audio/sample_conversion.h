// The intake's conversion of a captured block to 16-bit samples, chosen by
// the bits per sample of the take's format.
#pragma once

#include <cstdint>
#include <vector>

namespace quillo::audio {

// One 32-bit float sample on the 16-bit scale: f × 32267 truncated toward
// zero, keeping the low 16 bits. NaN gives 0; values beyond the 32-bit
// integer range saturate there before the low 16 bits are taken, so every
// input has a defined result and in-range inputs keep the exact value.
int16_t floatSampleTo16(float f);

// Appends the k samples of a block of `words` 16-bit words to `out`:
// 8 bits → 2 × words samples, 32 bits → words / 2, otherwise → words.
void convertBlock(const uint16_t* words, int32_t wordCount, int bitsPerSample, std::vector<int16_t>& out);

}  // namespace quillo::audio
