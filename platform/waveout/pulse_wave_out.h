// Wave output through the PulseAudio server's default sink.
#pragma once

#include "wave_out.h"

namespace quillo::platform {

std::unique_ptr<WaveOut> makePulseWaveOut();

}  // namespace quillo::platform
