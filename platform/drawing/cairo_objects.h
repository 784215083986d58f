// The cairo side of bitmaps and fonts, shared by the backend's files only.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap.h"
#include "font.h"
#include "raster.h"

namespace quillo::platform::drawing {

struct Bitmap::Impl {
  cairo_surface_t* surface = nullptr;  // CAIRO_FORMAT_RGB24 image
  ~Impl() { cairo_surface_destroy(surface); }
  raster::PixelView pixels() const;
};

// A face's design units: GDI sizes a font by the Windows ascent and
// descent of its OS/2 table.
struct DesignMetrics {
  int32_t unitsPerEm = 1000;
  int32_t winAscent = 800;
  int32_t winDescent = 200;
};

// The faces fontconfig offers for one face request, best first; a
// character is drawn with the first face that has it.
struct FaceChoice {
  cairo_font_face_t* face = nullptr;
  FcCharSet* charset = nullptr;
};
struct FaceList {
  std::vector<FaceChoice> faces;
  DesignMetrics first;  // of the first face, which gives the font its metrics
  ~FaceList();
};

// Glyphs of one text laid out from a pen position on a baseline.
struct GlyphRun {
  cairo_scaled_font_t* font = nullptr;  // owned by the Font
  std::vector<cairo_glyph_t> glyphs;
};
struct TextLayout {
  std::vector<GlyphRun> runs;
  int32_t advance = 0;
};

struct Font::Impl {
  std::shared_ptr<const FaceList> faces;
  int32_t height = 0;  // as requested
  double emSize = 0;   // of the first face
  mutable std::mutex mutex;
  mutable std::vector<cairo_scaled_font_t*> scaled;  // per face, made on first use
  ~Impl();
  cairo_scaled_font_t* scaledFont(size_t face) const;
  TextLayout layout(std::string_view utf8, double x, double baseline) const;
};

}  // namespace quillo::platform::drawing
