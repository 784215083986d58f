// Test speech: a sentence spoken by espeak-ng, brought to 16 kHz 16-bit
// mono by sox, with faint deterministic noise added.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace quillo::scoring::testing {

constexpr int kDefaultPitch = 50;  // espeak-ng's own, of 0..99

struct Voice {
  std::string name;  // an espeak-ng voice, e.g. "en-us" or "en+m3"
  int wordsPerMinute = 160;
  int pitch = kDefaultPitch;  // 80 and above sound like a child
};

// How test names show a voice ("en-us at 160 words a minute", with the
// pitch when it is not the default), so that the names of parameterised
// tests stay the same from one run to the next.
inline void PrintTo(const Voice& voice, std::ostream* out) {
  *out << voice.name << " at " << voice.wordsPerMinute << " words a minute";
  if (voice.pitch != kDefaultPitch) *out << ", pitch " << voice.pitch;
}

// Empty when espeak-ng or sox cannot run.
std::vector<int16_t> speak(const std::string& text, const Voice& voice, uint32_t noiseSeed = 1);

// 16 kHz samples as a 16-bit WAV file at `rate`, converted by sox; false
// when sox cannot run.
bool writeWavAt(const std::vector<int16_t>& samples, int rate, const std::string& wavPath);

// Gaussian-like noise of about 30 (about -60 dB of full scale), added in place.
void addFaintNoise(std::vector<int16_t>& samples, uint32_t seed);

}  // namespace quillo::scoring::testing
