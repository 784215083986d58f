// A WAV file played as the microphone: its samples in the opened format,
// then silence, paced in real time or as fast as buffers are queued.
#pragma once

#include <string>

#include "wave_in.h"

namespace quillo::platform {

std::unique_ptr<WaveIn> makeFileWaveIn(const std::string& path, bool realTime);
std::unique_ptr<WaveIn> makeNullWaveIn();

}  // namespace quillo::platform
