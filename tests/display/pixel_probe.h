// Reading pictures back in tests: where pixels of a colour lie, and the
// same text drawn alone for comparison.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/drawing/bitmap.h"
#include "platform/drawing/device_context.h"

namespace quillo::display::testing {

using platform::drawing::Bitmap;
using platform::drawing::ColorRef;
using platform::drawing::Rect;

// Bounding box (right and bottom exclusive) of the pixels of `color` in `region`.
inline std::optional<Rect> inkBox(const Bitmap& bitmap, const Rect& region, ColorRef color) {
  // Stays empty when no pixel matches, which lets callers tell "no ink" from a box.
  std::optional<Rect> box;
  for (int32_t y = region.top; y < region.bottom; ++y) {
    for (int32_t x = region.left; x < region.right; ++x) {
      if (bitmap.pixel(x, y) != color) continue;
      // The first match opens a one-pixel box and later ones stretch it: a lone pixel at (5, 7)
      // gives {5, 7, 6, 8}, so width() is the number of columns spanned.
      if (!box) box = Rect{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      box->right = std::max(box->right, x + 1);
      box->bottom = std::max(box->bottom, y + 1);
    }
  }
  return box;
}

// Counts exact matches only; a blended edge pixel of a glyph is not counted. An empty region gives
// 0.
inline int countPixels(const Bitmap& bitmap, const Rect& region, ColorRef color) {
  int n = 0;
  for (int32_t y = region.top; y < region.bottom; ++y)
    for (int32_t x = region.left; x < region.right; ++x) n += bitmap.pixel(x, y) == color;
  return n;
}

// Whether every pixel of `region` has `color`.
inline ::testing::AssertionResult allPixels(const Bitmap& bitmap, const Rect& region,
                                            ColorRef color) {
  // Stops at the first mismatch, row by row from the top, and names it in the failure. A region
  // without pixels succeeds, so a mistaken rectangle can pass unnoticed.
  for (int32_t y = region.top; y < region.bottom; ++y)
    for (int32_t x = region.left; x < region.right; ++x)
      if (bitmap.pixel(x, y) != color)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is 0x" << std::hex << bitmap.pixel(x, y)
               << ", not 0x" << color;
  return ::testing::AssertionSuccess();
}

// The default code page lets plain texts be written as {"Take"}; the GBK labels have to name
// theirs.
struct TextRun {
  std::string bytes;
  platform::drawing::CodePage codePage = platform::drawing::CodePage::Ansi;
};

// `text` drawn alone, baseline-aligned at `at`, on a `background` bitmap of `size`.
inline std::shared_ptr<Bitmap> drawTextAlone(const platform::drawing::FontSpec& font,
                                             const TextRun& text, platform::drawing::Point at,
                                             ColorRef foreground, ColorRef background,
                                             platform::drawing::Point size) {
  using namespace platform::drawing;
  auto dc = DeviceContext::createMemory();
  auto bitmap = Bitmap::create(size.x, size.y);
  auto previous = dc->selectBitmap(bitmap);
  // fillSolid takes no colour and uses the background colour, so this has to come first.
  dc->setBkColor(background);
  dc->fillSolid({0, 0, size.x, size.y});
  auto previousFont = dc->selectFont(Font::create(font));
  dc->setTextColor(foreground);
  dc->setTextAlign(TextAlign::LeftBaseline);
  dc->textOut(at, text.bytes, text.codePage);
  // Puts back the font and bitmap the context came with before it goes out of scope; the shared
  // pointer hands the finished bitmap to the caller.
  dc->selectFont(previousFont);
  dc->selectBitmap(previous);
  return bitmap;
}

inline const platform::drawing::FontSpec kScaleFont{"Arial", 12, 400, false,
                                                    platform::drawing::FontFamily::Swiss};
// The tests pass the bar height, 33 for a picture 200 high.
inline platform::drawing::FontSpec meterFont(int32_t height) {
  return {"Arial", height, 400, false, platform::drawing::FontFamily::Swiss};
}

}  // namespace quillo::display::testing
