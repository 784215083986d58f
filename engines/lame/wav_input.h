// The WAV file the control hands to the encoder: a 44-byte header, then
// samples. Decoded into interleaved 16-bit samples for the encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo::lame {

struct WavInput {
  int rate = 0;  // Hz, as the header states it (0 when it states none)
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved when there are two channels
};

// Reads `path`: PCM 8-bit unsigned or 16-bit, or 32-bit float (format 3),
// one or two channels. False for a file without a header or another format.
bool readWavInput(const std::string& path, WavInput& input);

}  // namespace quillo::lame
