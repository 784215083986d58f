#pragma once

#include "wave_in.h"

namespace quillo::platform {

// Records from the server's default source.
std::unique_ptr<WaveIn> makePulseWaveIn();

}  // namespace quillo::platform
