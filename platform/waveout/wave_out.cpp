#include "wave_out.h"

#include <cstdlib>

#include "null_wave_out.h"
#include "system_wave_out.h"

namespace quillo::platform {

std::unique_ptr<WaveOut> makeWaveOut(const std::string& setting) {
  if (setting == "null") return makeNullWaveOut("");
  if (setting.rfind("null:", 0) == 0) return makeNullWaveOut(setting.substr(5));
  return makeSystemWaveOut();
}

std::unique_ptr<WaveOut> makeWaveOut() {
  const char* setting = std::getenv("QUILLO_AUDIO_OUT");
  return makeWaveOut(setting ? setting : "pulse");
}

}  // namespace quillo::platform
