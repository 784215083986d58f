// Reading 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace features {

struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The 16-bit PCM audio of a RIFF/WAVE file.
struct WavAudio {
  int rate = 0;
  int channels = 0;
  // The data chunk claims more bytes than the file holds; the samples are
  // the whole frames present.
  bool truncated = false;
  // The samples, channels interleaved: in place in the parsed bytes where
  // their order and alignment allow, else in `copy`.
  std::span<const int16_t> samples;
  std::vector<int16_t> copy;
};

// Parses the bytes of a WAV file of 16-bit PCM into `audio`, whose samples
// then stay valid as long as `bytes` (its `copy` buffer is reused). Throws
// WavError for anything else, saying why (`name` is the source named in
// errors).
void parseWav(std::span<const char> bytes, const std::string& name, WavAudio& audio);

// Replaces `bytes` with the contents of the file `path`; WavError when it
// cannot be opened or read.
void readFile(const std::string& path, std::vector<char>& bytes);

// The samples of a 16 kHz mono file; WavError for any other.
std::vector<int16_t> readWav16kMono(const std::string& path);
std::vector<int16_t> parseWav16kMono(const std::vector<char>& bytes, const std::string& name);

// Replaces `bytes` with everything left in `in`, read in blocks.
void readAll(std::istream& in, std::vector<char>& bytes);

}  // namespace features
