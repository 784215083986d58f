// Pixel operations on a 24-bit RGB buffer in device coordinates, each
// clipped to the buffer: the exact GDI pixel rules for memory and window
// contexts.
#pragma once

#include <cstdint>

#include "drawing_types.h"

namespace quillo::platform::drawing::raster {

// Rows of 32-bit pixels 0x00RRGGBB; stride counts pixels.
struct PixelView {
  uint32_t* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
};

constexpr uint32_t toPixel(ColorRef c) {
  return (static_cast<uint32_t>(redOf(c)) << 16) | (static_cast<uint32_t>(greenOf(c)) << 8) |
         static_cast<uint32_t>(blueOf(c));
}
constexpr ColorRef fromPixel(uint32_t p) {
  return rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}

// Columns r.left..r.right-1, rows r.top..r.bottom-1.
void fillRect(const PixelView& view, const Rect& r, uint32_t pixel);
// Bresenham from `from` towards `to`, leaving out `to`.
void line(const PixelView& view, Point from, Point to, uint32_t pixel);
void copy(const PixelView& target, Point to, const PixelView& source, Point from, int32_t width,
          int32_t height);

}  // namespace quillo::platform::drawing::raster
