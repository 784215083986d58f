#include "feature_writers.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace features {
namespace {

constexpr int16_t kHtkUser = 9;
constexpr int kHtkUnitsPerMs = 10000;  // sample periods count 100 ns units

void putBigEndian(std::vector<char>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<char> encodeHtk(const float* values, int frames, int dim, int shiftMs) {
  std::vector<char> out;
  out.reserve(12 + static_cast<std::size_t>(frames) * dim * 4);
  putBigEndian(out, static_cast<uint32_t>(frames), 4);
  putBigEndian(out, static_cast<uint32_t>(shiftMs * kHtkUnitsPerMs), 4);
  putBigEndian(out, static_cast<uint32_t>(dim * 4), 2);
  putBigEndian(out, static_cast<uint32_t>(kHtkUser), 2);
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * dim; ++i) {
    putBigEndian(out, std::bit_cast<uint32_t>(values[i]), 4);
  }
  return out;
}

std::vector<char> encodeNpy(const float* values, int frames, int dim) {
  std::string header = "{'descr': '<f4', 'fortran_order': False, 'shape': (" +
                       std::to_string(frames) + ", " + std::to_string(dim) + "), }";
  // Magic, version 1.0, header length; the whole preamble ends on a 64-byte
  // boundary with a newline.
  constexpr std::size_t kPreamble = 10;
  const std::size_t total = (kPreamble + header.size() + 1 + 63) / 64 * 64;
  header.append(total - kPreamble - header.size() - 1, ' ');
  header.push_back('\n');
  std::vector<char> out = {'\x93', 'N', 'U', 'M', 'P', 'Y', '\x01', '\x00'};
  out.push_back(static_cast<char>(header.size() & 0xFF));
  out.push_back(static_cast<char>(header.size() >> 8));
  out.insert(out.end(), header.begin(), header.end());
  for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * dim; ++i) {
    const uint32_t bits = std::bit_cast<uint32_t>(values[i]);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((bits >> (8 * b)) & 0xFF));
  }
  return out;
}

void writeFile(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error(path + ": cannot write");
}

const char* extensionOf(FeatureFormat format) { return format == FeatureFormat::kHtk ? ".htk" : ".npy"; }

}  // namespace features
