/*
 * Builds WAV files in memory, moves whole files to and from disk, and fills a rig's take, so that
 * tests can compare results byte for byte.
 */
#include "recordings_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "audio/wav_header.h"

namespace quillo::testing {

std::vector<uint8_t> wavBytes(uint32_t rate, uint16_t bits, uint16_t channels, size_t dataBytes, uint8_t firstByte) {
  audio::WavHeader header = audio::WavHeader::defaults();
  header.setFormat(rate, bits);
  header.channels = channels;
  // In a WAV header, format code 3 means floating point samples and 1 means integer PCM.
  header.formatCode = bits == 32 ? 3 : 1;
  header.setDataSize(static_cast<uint32_t>(dataBytes));
  std::vector<uint8_t> bytes(sizeof header + dataBytes);
  std::memcpy(bytes.data(), &header, sizeof header);
  // The cast wraps the count at 256: from a first byte of 1, the byte at index 255 is 0.
  for (size_t i = 0; i < dataBytes; ++i) bytes[sizeof header + i] = static_cast<uint8_t>(firstByte + i);
  return bytes;
}

std::vector<uint8_t> wavOfSamples(uint32_t rate, const std::vector<int16_t>& samples) {
  auto bytes = wavBytes(rate, 16, 1, 2 * samples.size());
  // Replaces the counting bytes that wavBytes laid down; the header already states the right size.
  std::memcpy(bytes.data() + 44, samples.data(), 2 * samples.size());
  return bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed ASSERT leaves only this helper, so the calling test carries on.
  ASSERT_TRUE(out.good()) << path;
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, the same as an empty file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

void TakeRig::recordSamples(const std::vector<int16_t>& samples) {
  recordTake(take, samples);
}

}  // namespace quillo::testing
