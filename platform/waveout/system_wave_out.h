#pragma once

#include "wave_out.h"

namespace quillo::platform {

// The system's own output: the audio server's default sink on Linux
// (PulseAudio, PULSE_SINK when set), the output devices of winmm on Windows.
std::unique_ptr<WaveOut> makeSystemWaveOut();

}  // namespace quillo::platform
