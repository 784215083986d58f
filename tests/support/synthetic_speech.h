// Test speech: a sentence spoken by espeak-ng, converted by sox to 16-bit
// mono at the rate asked for, with faint deterministic noise added (exact
// digital silence is not what a microphone gives, and alignment suffers
// from it). A fresh espeak-ng process per sentence and sox's fixed dither
// seed give the same samples in every run.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace quillo::testing {

constexpr int kDefaultPitch = 50;       // espeak-ng's own, of 0..99
constexpr int kDefaultPitchRange = 50;  // espeak-ng's own, of 0..100

struct Voice {
  std::string name;  // an espeak-ng voice, e.g. "en-us" or "en+m3"
  int wordsPerMinute = 160;
  int pitch = kDefaultPitch;  // 80 and above sound like a child
  int pitchRange = kDefaultPitchRange;  // 0 is a monotone
};

// How test names show a voice ("en-us at 160 words a minute", with the
// pitch when it is not the default), so that the names of parameterised
// tests stay the same from one run to the next.
inline void PrintTo(const Voice& voice, std::ostream* out) {
  *out << voice.name << " at " << voice.wordsPerMinute << " words a minute";
  if (voice.pitch != kDefaultPitch) *out << ", pitch " << voice.pitch;
  if (voice.pitchRange != kDefaultPitchRange) *out << ", pitch range " << voice.pitchRange;
}

struct Speaking {
  int rate = 16000;
  int paddingMs = 0;  // silence (with the noise) before and after the speech
  uint32_t noiseSeed = 1;
};

// Speech as a recording holds it: half a second of the noise before and after.
constexpr Speaking recorded(int rate) { return {rate, 500, 1}; }

// Empty when espeak-ng or sox cannot run (on Windows: when the samples
// were not made beforehand; see speech_fixtures_windows.cpp).
std::vector<int16_t> speak(const std::string& text, const Voice& voice, const Speaking& how = {});

// 16 kHz samples as a 16-bit WAV file at `rate`, converted by sox; false
// when sox cannot run (POSIX builds only: the benchmarks).
bool writeWavAt(const std::vector<int16_t>& samples, int rate, const std::string& wavPath);

// Samples at `rate` as a 16-bit mono WAV file with a 44-byte header; false
// when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate);

// Gaussian-like noise of about 30 (about -60 dB of full scale), added in place.
void addFaintNoise(std::vector<int16_t>& samples, uint32_t seed);

}  // namespace quillo::testing
