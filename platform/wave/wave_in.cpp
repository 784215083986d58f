#include "wave_in.h"

#include <cstdlib>

#include "file_wave_in.h"
#include "system_wave_in.h"

namespace quillo::platform {

bool isSupportedInputFormat(const WaveFormat& format) {
  // 384 kHz is the highest rate the audio server accepts; anything above is no microphone.
  constexpr int32_t kMaxRate = 384000;
  const bool pcm = format.formatTag == kWaveFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16);
  const bool flt = format.formatTag == kWaveFormatFloat && format.bitsPerSample == 32;
  return (pcm || flt) && format.channels == 1 && format.samplesPerSec > 0 && format.samplesPerSec <= kMaxRate &&
         format.blockAlign == format.bitsPerSample / 8 &&
         format.avgBytesPerSec == format.samplesPerSec * format.blockAlign;
}

std::string WaveInDevice::fault() const {
  std::lock_guard lock(faultMutex_);
  return fault_;
}

void WaveInDevice::setFault(const std::string& text) {
  std::lock_guard lock(faultMutex_);
  if (fault_.empty()) fault_ = text;
}

std::unique_ptr<WaveIn> makeWaveIn(const std::string& setting) {
  auto after = [&](const char* prefix) { return setting.substr(std::char_traits<char>::length(prefix)); };
  if (setting.rfind("file:", 0) == 0) return makeFileWaveIn(after("file:"), true);
  if (setting.rfind("file-fast:", 0) == 0) return makeFileWaveIn(after("file-fast:"), false);
  if (setting == "null") return makeNullWaveIn();
  return makeSystemWaveIn();
}

std::unique_ptr<WaveIn> makeWaveIn() {
  const char* setting = std::getenv("QUILLO_AUDIO");
  return makeWaveIn(setting ? setting : "pulse");
}

}  // namespace quillo::platform
