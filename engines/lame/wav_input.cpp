/*
 * Reads a whole WAV file into memory, takes format, channels, rate and sample width from fixed
 * header offsets, and converts all that follows the header to 16-bit samples. The header checks
 * come first, so a short file or a wrong channel count returns false with the caller's record
 * untouched.
 */
#include "wav_input.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quillo::lame {

namespace {

constexpr size_t kHeaderBytes = 44;

// The top byte is widened first because shifting it as a signed int could reach the sign bit.
uint32_t read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Full scale maps evenly: 1.0 gives 32767, -1.0 gives -32767; NaN and infinities become silence.
int16_t fromFloat(float f) {
  if (!std::isfinite(f)) return 0;
  return static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool readWavInput(const std::string& path, WavInput& input) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < kHeaderBytes) return false;
  const uint16_t format = read16(&bytes[20]);
  const uint16_t channels = read16(&bytes[22]);
  const uint32_t rate = read32(&bytes[24]);
  const uint16_t bits = read16(&bytes[34]);
  if (channels != 1 && channels != 2) return false;
  input.channels = channels;
  input.rate = rate <= 1'000'000 ? static_cast<int>(rate) : 0;

  const unsigned char* data = bytes.data() + kHeaderBytes;
  const size_t size = bytes.size() - kHeaderBytes;
  auto& out = input.samples;
  out.clear();
  if (format == 1 && bits == 8) {
    // Unsigned bytes centre on 128: 0 becomes -32768, 128 becomes 0, 255 becomes 32512.
    for (size_t i = 0; i < size; ++i) out.push_back(static_cast<int16_t>((data[i] - 128) * 256));
  } else if (format == 1 && bits == 16) {
    for (size_t i = 0; i + 1 < size; i += 2) out.push_back(static_cast<int16_t>(read16(data + i)));
  } else if (format == 3 && bits == 32) {
    // Adding to i rather than subtracting from the unsigned size keeps sizes below 4 from
    // wrapping.
    for (size_t i = 0; i + 3 < size; i += 4) {
      float f;
      std::memcpy(&f, data + i, 4);
      out.push_back(fromFloat(f));
    }
  } else {
    return false;
  }
  if (channels == 2 && out.size() % 2) out.pop_back();  // a lone left sample has no right one
  return true;
}

}  // namespace quillo::lame
