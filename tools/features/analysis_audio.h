// The analysis's input from audio of any rate and channel count.
#pragma once

#include <cstdint>
#include <vector>

#include "wav_reader.h"

namespace features {

inline constexpr int kAnalysisRate = 16000;

// True when `audio` must be mixed down or resampled for the analysis.
bool needsConversion(const WavAudio& audio);

// Replaces `out` with `audio` as 16 kHz mono: the channels averaged, then
// resampled (speexdsp's filter), rounded and clipped to 16 bits.
void toAnalysisAudio(const WavAudio& audio, std::vector<int16_t>& out);

}  // namespace features
