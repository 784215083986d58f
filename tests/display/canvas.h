// A memory context over a white bitmap, for the drawing service's tests.
#pragma once

#include <memory>
#include <set>
#include <utility>

#include "platform/drawing/device_context.h"

namespace quillo::platform::drawing {

// Gives a drawing test a white bitmap selected into a memory context, and afterwards finds the
// pixels of an exact colour as (x, y) pairs. Width and height must not be negative, since
// Bitmap::create then returns null.
struct Canvas {
  std::unique_ptr<DeviceContext> dc = DeviceContext::createMemory();
  std::shared_ptr<Bitmap> bitmap;
  explicit Canvas(int32_t width, int32_t height) : bitmap(Bitmap::create(width, height)) {
    dc->selectBitmap(bitmap);
    // Fills with the context's initial background colour, so a test changes that colour only after
    // construction.
    dc->fillSolid({0, 0, width, height});
  }
  std::set<std::pair<int32_t, int32_t>> pixelsOf(ColorRef color) const {
    std::set<std::pair<int32_t, int32_t>> found;
    for (int32_t y = 0; y < bitmap->height(); ++y)
      for (int32_t x = 0; x < bitmap->width(); ++x)
        if (bitmap->pixel(x, y) == color) found.insert({x, y});
    return found;
  }
};

}  // namespace quillo::platform::drawing
