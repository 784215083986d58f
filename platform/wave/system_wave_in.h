#pragma once

#include "wave_in.h"

namespace quillo::platform {

// The system's own recording device: the audio server's default source on
// Linux (PulseAudio), the wave mapper's input through winmm on Windows.
std::unique_ptr<WaveIn> makeSystemWaveIn();

}  // namespace quillo::platform
