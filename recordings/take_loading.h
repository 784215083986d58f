// Putting a loaded WAV into the take: the header template, the wave, and
// the samples passed through the intake exactly as a capture would.
#pragma once

#include <cstdint>
#include <memory>

#include "take_access.h"

namespace quillo::recordings {

// Room for the `words` 16-bit data words of a file being loaded, or null
// when it cannot be had (allocation refused, or more words than the 32-bit
// wave count holds). Traces "alloc memory failed\n" then.
std::unique_ptr<uint16_t[]> allocateWaveBuffer(int64_t words);

// With the take-store lock held by the caller: the header template becomes
// `header`, the wave that of the `count` data words, the take and the sample
// store start afresh, the store's duration follows the take's length, and
// the words go through the intake.
void installLoadedTake(TakeAccess& access, const audio::WavHeader& header, const uint16_t* words, int32_t count)
    QUILLO_REQUIRES(access.take.lock());

}  // namespace quillo::recordings
