// The pixels of a PNG file a test reads back: the pictures the product writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo::testing {

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row after row

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads the picture at `path`; false when it cannot be read. On Linux any
// PNG file (through cairo); on Windows the 24-bit pictures in stored deflate
// blocks that the drawing layer's own encoder writes there.
bool readPng(const std::string& path, PngPicture& picture);

}  // namespace quillo::testing
