#include "wav_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

namespace features {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;

uint32_t le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return u[0] | (u[1] << 8) | (u[2] << 16) | (uint32_t{u[3]} << 24);
}

uint16_t le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

}  // namespace

std::vector<int16_t> parseWav16kMono(const std::vector<char>& bytes, const std::string& name) {
  const auto fail = [&](const std::string& why) { return WavError(name + ": " + why); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw fail("not a RIFF/WAVE file");
  }
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const char* chunk = bytes.data() + at;
    const std::size_t size = le32(chunk + 4);
    const std::size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) throw fail("bad format chunk");
      const uint16_t tag = le16(chunk + 8);
      const bool pcm = tag == kPcm || (tag == kExtensible && size >= 26 && le16(chunk + 32) == kPcm);
      if (!pcm || le16(chunk + 10) != 1 || le32(chunk + 12) != 16000 || le16(chunk + 22) != 16) {
        throw fail("not 16-bit PCM, mono, 16000 Hz");
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) throw fail("data before the format chunk");
      // A data chunk cut short (or of unknown size) gives the samples present.
      const std::size_t usable = std::min(size, available) / 2;
      std::vector<int16_t> samples(usable);
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(samples.data(), chunk + 8, 2 * usable);
      } else {
        for (std::size_t i = 0; i < usable; ++i) samples[i] = static_cast<int16_t>(le16(chunk + 8 + 2 * i));
      }
      return samples;
    }
    at += 8 + size + (size & 1);
  }
  throw fail(haveFormat ? "no data chunk" : "no format chunk");
}

std::vector<char> readAll(std::istream& in) {
  // Whole blocks at a time; a stream of unknown length grows by doubling.
  constexpr std::size_t kBlock = 1 << 16;
  std::vector<char> bytes;
  std::size_t used = 0;
  while (in) {
    if (bytes.size() - used < kBlock) bytes.resize(std::max(2 * bytes.size(), used + kBlock));
    in.read(bytes.data() + used, static_cast<std::streamsize>(bytes.size() - used));
    used += static_cast<std::size_t>(in.gcount());
  }
  bytes.resize(used);
  return bytes;
}

std::vector<int16_t> readWav16kMono(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WavError(path + ": cannot open");
  const std::vector<char> bytes = readAll(in);
  if (in.bad()) throw WavError(path + ": read error");
  return parseWav16kMono(bytes, path);
}

}  // namespace features
