// A wave output without sound: its position follows a clock at the device's
// rate, as a real device's would, and it can keep what it is given in a file.
#pragma once

#include "wave_out.h"

namespace quillo::platform {

// `recordPath` empty: nothing is kept.
std::unique_ptr<WaveOut> makeNullWaveOut(const std::string& recordPath);

}  // namespace quillo::platform
