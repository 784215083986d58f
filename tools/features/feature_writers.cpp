/*
 * Builds HTK and NumPy feature files in memory and puts finished bytes on disk or standard output.
 * Both encoders size the caller's buffer for preamble plus values, then pass the values to
 * putWords, which swaps bytes only when the machine's order differs from the format's. The writers
 * take bytes as they come, so encoding goes first, and they report failure by exception.
 */
#include "feature_writers.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace features {
namespace {

constexpr int16_t kHtkUser = 9;
constexpr int kHtkUnitsPerMs = 10000;  // sample periods count 100 ns units

// Puts the `count` 32-bit words at `words` (integers or floats) at `at` in
// the byte order `order`.
char* putWords(char* at, const void* words, std::size_t count, std::endian order) {
  if (order == std::endian::native) {
    std::memcpy(at, words, 4 * count);
  } else {
    const char* from = static_cast<const char*>(words);
    for (std::size_t i = 0; i < 4 * count; i += 4) {
      // Going through a local word with memcpy keeps this valid when either pointer is not aligned
      // for 32-bit access.
      uint32_t word;
      std::memcpy(&word, from + i, 4);
      word = __builtin_bswap32(word);
      std::memcpy(at + i, &word, 4);
    }
  }
  return at + 4 * count;
}

}  // namespace

void encodeHtk(const float* values, int frames, int dim, int shiftMs, std::vector<char>& out) {
  const std::size_t count = static_cast<std::size_t>(frames) * dim;
  out.resize(12 + 4 * count);
  // The last word packs two 16-bit fields, bytes per frame then kind, so one big-endian swap
  // places both. With 42 values every 10 ms, the period is 100000 and the word is 168 << 16 | 9.
  const uint32_t header[3] = {static_cast<uint32_t>(frames), static_cast<uint32_t>(shiftMs * kHtkUnitsPerMs),
                              static_cast<uint32_t>(dim * 4) << 16 | static_cast<uint16_t>(kHtkUser)};
  putWords(putWords(out.data(), header, 3, std::endian::big), values, count, std::endian::big);
}

void encodeNpy(const float* values, int frames, int dim, std::vector<char>& out) {
  std::string header = "{'descr': '<f4', 'fortran_order': False, 'shape': (" +
                       std::to_string(frames) + ", " + std::to_string(dim) + "), }";
  // Magic, version 1.0, header length; the whole preamble ends on a 64-byte
  // boundary with a newline.
  constexpr std::size_t kPreamble = 10;
  // Rounds up with room for the newline: 100 frames of 42 give 62 characters of text, so (10 + 62
  // + 1 + 63) / 64 * 64 = 128, padded with 55 spaces.
  const std::size_t total = (kPreamble + header.size() + 1 + 63) / 64 * 64;
  header.append(total - kPreamble - header.size() - 1, ' ');
  header.push_back('\n');
  out.assign({'\x93', 'N', 'U', 'M', 'P', 'Y', '\x01', '\x00'});
  out.push_back(static_cast<char>(header.size() & 0xFF));
  out.push_back(static_cast<char>(header.size() >> 8));
  out.insert(out.end(), header.begin(), header.end());
  const std::size_t count = static_cast<std::size_t>(frames) * dim;
  out.resize(total + 4 * count);
  putWords(out.data() + total, values, count, std::endian::little);
}

void writeFile(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(path + ": cannot write");
}

void writeStandardOutput(const std::vector<char>& bytes) {
  // The flush brings out errors that buffering would otherwise hide until exit.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    throw std::runtime_error("standard output: cannot write");
  }
}

const char* extensionOf(FeatureFormat format) { return format == FeatureFormat::kHtk ? ".htk" : ".npy"; }

}  // namespace features
