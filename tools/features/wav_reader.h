// Reading 16 kHz, 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace features {

struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The samples of a RIFF/WAVE file of 16-bit PCM, one channel, 16000 Hz.
// Throws WavError for anything else, saying why.
std::vector<int16_t> readWav16kMono(const std::string& path);

// The same from the bytes of a file (the source named in errors is `name`).
std::vector<int16_t> parseWav16kMono(const std::vector<char>& bytes, const std::string& name);

// Everything left in `in`, read in blocks.
std::vector<char> readAll(std::istream& in);

}  // namespace features
