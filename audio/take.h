// The take in all its forms, and the one lock over them. The capture thread
// appends under the lock; every host-thread reader and writer, paints
// included, holds it too. Re-entrant, because an automatic stop runs the
// end-of-recording step inside an intake call.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sample_store.h"
#include "wav_header.h"

namespace quillo::audio {

struct Take {
  std::recursive_mutex lock;
  WavHeader header = WavHeader::defaults();  // the header template: format of the current take
  std::vector<uint8_t> bytes;                // as captured, in the template's format
  std::vector<int16_t> samples;              // the same take as 16-bit samples
  std::unique_ptr<uint16_t[]> waveBuffer;    // present once a take exists
  int32_t waveCount = 0;                     // words in the wave buffer
};

}  // namespace quillo::audio
