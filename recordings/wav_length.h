// Lengths in milliseconds from a header's rate and bits per sample.
#pragma once

#include <cstdint>

#include "audio/wav_header.h"

namespace quillo::recordings {

// A length computed in floating point, truncated toward zero into 32 bits;
// beyond the range it saturates, and a result that is no number is 0.
int32_t truncateToInt32(double value);

// The playing time of `dataBytes` bytes as GetWavLength reports it:
// bytes × 1000 / rate / bytes per sample, rate and bytes per sample at least 1.
// The channel count is not used, so a stereo file reports twice its time.
int32_t wavLengthMs(int64_t dataBytes, const audio::WavHeader& header);

// The duration a loaded take gives the sample store: with a rate above
// 1000 Hz, words × 16000 / rate / bits per sample, else 1000; plus 2. For
// mono 8- and 16-bit files the first term is the playing time.
int32_t loadDurationMs(int32_t words, const audio::WavHeader& header);

}  // namespace quillo::recordings
