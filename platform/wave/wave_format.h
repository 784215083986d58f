// The wave-format record and buffer header of the wave devices, after winmm's.
#pragma once

#include <cstdint>

namespace quillo::platform {

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatFloat = 3;

struct WaveFormat {
  uint16_t formatTag = kWaveFormatPcm;
  uint16_t channels = 1;
  int32_t samplesPerSec = 16000;
  int32_t avgBytesPerSec = 32000;
  uint16_t blockAlign = 2;
  uint16_t bitsPerSample = 16;
};

// One buffer lent to a device. The device sets bytesRecorded before it
// returns the buffer to its owner.
struct WaveBuffer {
  char* data = nullptr;
  uint32_t length = 0;
  uint32_t bytesRecorded = 0;
  uintptr_t user = 0;
  bool prepared = false;
};

}  // namespace quillo::platform
