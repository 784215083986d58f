#include "raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace quillo::platform::drawing::raster {

void fillRect(const PixelView& view, const Rect& r, uint32_t pixel) {
  const int32_t x0 = std::max(r.left, 0);
  const int32_t x1 = std::min(r.right, view.width);
  const int32_t y0 = std::max(r.top, 0);
  const int32_t y1 = std::min(r.bottom, view.height);
  for (int32_t y = y0; y < y1; ++y) {
    uint32_t* row = view.data + static_cast<int64_t>(y) * view.stride;
    std::fill(row + x0, row + std::max(x0, x1), pixel);
  }
}

void line(const PixelView& view, Point from, Point to, uint32_t pixel) {
  const int64_t dx = std::abs(int64_t{to.x} - from.x);
  const int64_t dy = std::abs(int64_t{to.y} - from.y);
  const bool xMajor = dx >= dy;
  const int64_t major = xMajor ? dx : dy;
  const int64_t minor = xMajor ? dy : dx;
  const int64_t majorStart = xMajor ? from.x : from.y;
  const int64_t minorStart = xMajor ? from.y : from.x;
  const int64_t majorStep = (xMajor ? to.x - int64_t{from.x} : to.y - int64_t{from.y}) < 0 ? -1 : 1;
  const int64_t minorStep = (xMajor ? to.y - int64_t{from.y} : to.x - int64_t{from.x}) < 0 ? -1 : 1;
  const int64_t majorLimit = xMajor ? view.width : view.height;
  const int64_t minorLimit = xMajor ? view.height : view.width;

  // Steps k = 0..major-1 (the end point is left out) whose major coordinate
  // lies inside the buffer.
  int64_t kBegin = 0;
  int64_t kEnd = major;
  if (majorStep > 0) {
    kBegin = std::max<int64_t>(kBegin, -majorStart);
    kEnd = std::min<int64_t>(kEnd, majorLimit - majorStart);
  } else {
    kBegin = std::max<int64_t>(kBegin, majorStart - (majorLimit - 1));
    kEnd = std::min<int64_t>(kEnd, majorStart + 1);
  }
  if (kBegin >= kEnd) return;

  // The minor offset at step k is k·minor/major rounded half up: the pixel
  // nearest the ideal line. Kept as quotient and remainder of 2·k·minor + major.
  const int64_t twoMajor = 2 * major;
  const int64_t numerator = 2 * kBegin * minor + major;
  int64_t offset = numerator / twoMajor;
  int64_t remainder = numerator % twoMajor;
  for (int64_t k = kBegin; k < kEnd; ++k) {
    const int64_t m = minorStart + minorStep * offset;
    if (m >= 0 && m < minorLimit) {
      const int64_t a = majorStart + majorStep * k;
      const int64_t x = xMajor ? a : m;
      const int64_t y = xMajor ? m : a;
      view.data[y * view.stride + x] = pixel;
    }
    remainder += 2 * minor;
    if (remainder >= twoMajor) {
      remainder -= twoMajor;
      ++offset;
    }
  }
}

void copy(const PixelView& target, Point to, const PixelView& source, Point from, int32_t width,
          int32_t height) {
  // Clip the block against both buffers, moving both corners together.
  int64_t tx = to.x, ty = to.y, sx = from.x, sy = from.y, w = width, h = height;
  const auto clipStart = [](int64_t& a, int64_t& b, int64_t& size) {
    const int64_t shift = std::max<int64_t>({0, -a, -b});
    a += shift;
    b += shift;
    size -= shift;
  };
  clipStart(tx, sx, w);
  clipStart(ty, sy, h);
  w = std::min({w, int64_t{target.width} - tx, int64_t{source.width} - sx});
  h = std::min({h, int64_t{target.height} - ty, int64_t{source.height} - sy});
  if (w <= 0 || h <= 0) return;
  // Within one buffer, rows moving down are copied from the bottom up.
  const bool upward = target.data == source.data && ty > sy;
  for (int64_t i = 0; i < h; ++i) {
    const int64_t row = upward ? h - 1 - i : i;
    std::memmove(target.data + (ty + row) * target.stride + tx,
                 source.data + (sy + row) * source.stride + sx,
                 static_cast<size_t>(w) * sizeof(uint32_t));
  }
}

}  // namespace quillo::platform::drawing::raster
