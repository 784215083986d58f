// The wave-format record as winmm takes it.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include "wave_format.h"

namespace quillo::platform {

inline WAVEFORMATEX winmmFormat(const WaveFormat& format) {
  WAVEFORMATEX f{};
  f.wFormatTag = format.formatTag;
  f.nChannels = format.channels;
  f.nSamplesPerSec = static_cast<DWORD>(format.samplesPerSec);
  f.nAvgBytesPerSec = static_cast<DWORD>(format.avgBytesPerSec);
  f.nBlockAlign = format.blockAlign;
  f.wBitsPerSample = format.bitsPerSample;
  return f;
}

}  // namespace quillo::platform
