/*
 * Loads a whole WAV file, walks its chunks and returns the data chunk's samples, padded with
 * zeros; a failed check gives an empty vector.
 */
#include "recorded_take.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace quillo::scoring::testing {

namespace {

// Little-endian: bytes 80 3E give 0x3E80 = 16000.
uint32_t little(const char* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(p[i]);
  return v;
}

}  // namespace

std::vector<int16_t> recordedTake(const std::string& path, int32_t recordMs) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
    return {};
  bool format = false;
  for (size_t at = 12; at + 8 <= file.size();) {
    const char* chunk = file.data() + at;
    // Cut to the bytes present, so an overstated size cannot read past the end.
    const size_t size = std::min<size_t>(little(chunk + 4, 4), file.size() - at - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16)
      format = little(chunk + 8, 2) == 1 && little(chunk + 10, 2) == 1 && little(chunk + 12, 4) == 16000 &&
               little(chunk + 22, 2) == 16;
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) return {};
      std::vector<int16_t> samples(size / 2);
      std::memcpy(samples.data(), chunk + 8, samples.size() * 2);
      // 3500 ms needs 56000 samples; a longer file is kept whole.
      if (samples.size() < size_t(recordMs) * 16) samples.resize(size_t(recordMs) * 16, 0);
      return samples;
    }
    // Chunks are padded to even length: size 5 advances 14.
    at += 8 + size + (size & 1);
  }
  return {};
}

}  // namespace quillo::scoring::testing
