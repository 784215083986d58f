// Reads the PNG form the drawing layer writes on Windows: 8-bit RGB, not
// interlaced, its image data in stored deflate blocks, no row filters.
// Anything else is refused.
#include <fstream>
#include <iterator>

#include "png_picture.h"

namespace quillo::testing {
namespace {

uint32_t bigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The data of the zlib stream `z` if it holds stored blocks only.
bool inflateStored(const std::string& z, std::string& raw) {
  size_t at = 2;  // the zlib header
  for (bool last = false; !last;) {
    if (at + 5 > z.size()) return false;
    const uint8_t header = static_cast<uint8_t>(z[at]);
    if ((header >> 1) != 0) return false;  // a compressed block
    last = header & 1;
    const size_t n = static_cast<uint8_t>(z[at + 1]) | static_cast<uint8_t>(z[at + 2]) << 8;
    at += 5;
    if (at + n > z.size()) return false;
    raw.append(z, at, n);
    at += n;
  }
  return true;
}

}  // namespace

bool readPng(const std::string& path, PngPicture& picture) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  std::string image;
  bool header = false;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const size_t length = bigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) return false;
    if (type == "IHDR") {
      picture.width = static_cast<int>(bigEndian(bytes, at + 8));
      picture.height = static_cast<int>(bigEndian(bytes, at + 12));
      // 8 bits, colour type 2 (RGB), no interlacing.
      header = bytes.compare(at + 16, 2, "\x08\x02") == 0 && bytes[at + 20] == 0;
    } else if (type == "IDAT") {
      image.append(bytes, at + 8, length);
    }
    at += 12 + length;
  }
  std::string raw;
  const size_t row = 1 + 3 * static_cast<size_t>(picture.width);
  if (!header || !inflateStored(image, raw) || raw.size() != row * static_cast<size_t>(picture.height)) return false;
  picture.pixels.clear();
  for (int y = 0; y < picture.height; ++y) {
    const char* p = raw.data() + y * row;
    if (p[0] != 0) return false;
    for (int x = 0; x < picture.width; ++x)
      picture.pixels.push_back(static_cast<uint8_t>(p[1 + 3 * x]) << 16 | static_cast<uint8_t>(p[2 + 3 * x]) << 8 |
                               static_cast<uint8_t>(p[3 + 3 * x]));
  }
  return true;
}

}  // namespace quillo::testing
