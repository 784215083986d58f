// The GDI side of bitmaps and fonts, shared by the backend's files only.
#pragma once

#include <windows.h>

#include "bitmap.h"
#include "font.h"

namespace quillo::platform::drawing {

// A top-down 32-bit DIB section: its pixels are 0x00RRGGBB words, readable
// in place once GDI has flushed its pending drawing.
struct Bitmap::Impl {
  HBITMAP bitmap = nullptr;
  const uint32_t* bits = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  ~Impl() {
    if (bitmap != nullptr) DeleteObject(bitmap);
  }
};

struct Font::Impl {
  HFONT font = nullptr;
  ~Impl() {
    if (font != nullptr) DeleteObject(font);
  }
};

}  // namespace quillo::platform::drawing
