/*
 * Reads a whole file into memory and assembles its samples byte by byte, independent of the host's
 * byte order.
 */
#include "pcm_file.h"

#include <fstream>
#include <iterator>

namespace asrapi {

std::optional<std::vector<int16_t>> readPcm16(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || bytes.size() % 2 != 0) return std::nullopt;
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Unsigned first: a negative char would sign-extend and overwrite the high byte.
    const auto lo = static_cast<uint8_t>(bytes[2 * i]);
    const auto hi = static_cast<uint8_t>(bytes[2 * i + 1]);
    samples[i] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  return samples;
}

}  // namespace asrapi
