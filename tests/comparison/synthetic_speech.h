// Test speech: sentences spoken by espeak-ng in a chosen voice, tempo and
// pitch range, with faint noise (exact digital silence is not what a
// microphone gives, and forced alignment suffers from it), at the rates the
// control and the engine use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo::testing {

struct Voice {
  std::string name;      // an espeak-ng voice, e.g. "en-us", "en+f3"
  int wordsPerMinute = 175;
  int pitchRange = 50;   // 0 monotone, 50 natural
};

// The sentence spoken at `rate` Hz (16000 or 8000), noise added at about
// -60 dB of full scale, half a second of it before and after the speech.
std::vector<int16_t> speak(const std::string& sentence, const Voice& voice, int rate);

// A 44-byte-header WAV file of 16-bit mono samples at `rate`.
void writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate);

}  // namespace quillo::testing
