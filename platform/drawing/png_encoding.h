// PNG encoding of 24-bit pixels without a compression library: the image
// data goes into stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <vector>

namespace quillo::platform::drawing {

// Rows of `width` 0x00RRGGBB words, `stride` words apart.
std::vector<uint8_t> encodePng(const uint32_t* pixels, int32_t width, int32_t height,
                               int32_t stride);

}  // namespace quillo::platform::drawing
