#include <cairo-ft.h>
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "cairo_objects.h"
#include "text_decoding.h"

namespace quillo::platform::drawing {

namespace {

// A context that names no font gets this cell height (the size GDI's default font has).
constexpr int32_t kDefaultCellHeight = 16;
// a·b/c rounded to the nearest integer, halves away from zero (a, b, c > 0).
int64_t mulDiv(int64_t a, int64_t b, int64_t c) { return (a * b + c / 2) / c; }

// Font objects kept for reuse; painters create their fonts at every paint.
constexpr size_t kFontCacheLimit = 64;

const char* genericFamily(FontFamily family) {
  switch (family) {
    case FontFamily::Roman:
      return "serif";
    case FontFamily::Swiss:
      return "sans-serif";
    case FontFamily::Modern:
      return "monospace";
    case FontFamily::DontCare:
      break;
  }
  return nullptr;
}

// Pure foreground and background pixels, glyphs and advances on the pixel grid.
cairo_font_options_t* renderOptions() {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  return options;
}

void setRenderProperties(FcPattern* pattern) {
  FcPatternDel(pattern, FC_ANTIALIAS);
  FcPatternDel(pattern, FC_HINTING);
  FcPatternDel(pattern, FC_HINT_STYLE);
  FcPatternAddBool(pattern, FC_ANTIALIAS, FcFalse);
  FcPatternAddBool(pattern, FC_HINTING, FcTrue);
  FcPatternAddInteger(pattern, FC_HINT_STYLE, FC_HINT_FULL);
}

// The face's units per em and its Windows ascent and descent (the OS/2
// table's, or the horizontal header's when those are zero); faces without
// the tables keep their unhinted extents in thousandths of an em.
DesignMetrics designMetrics(cairo_font_face_t* face) {
  DesignMetrics design;
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, 1000, 1000);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* probe = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(probe, &extents);
  if (extents.ascent + extents.descent > 0) {
    design.winAscent = static_cast<int32_t>(std::lround(extents.ascent));
    design.winDescent = static_cast<int32_t>(std::lround(extents.descent));
  }
  if (cairo_font_face_get_type(face) == CAIRO_FONT_TYPE_FT) {
    if (FT_Face ft = cairo_ft_scaled_font_lock_face(probe)) {
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
      const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
      // Some fonts store the descent as a negative short.
      const int32_t winDescent = os2 != nullptr ? std::abs(static_cast<int16_t>(os2->usWinDescent)) : 0;
      if (os2 != nullptr && os2->usWinAscent + winDescent > 0) {
        design.unitsPerEm = ft->units_per_EM;
        design.winAscent = os2->usWinAscent;
        design.winDescent = winDescent;
      } else if (hhea != nullptr && hhea->Ascender - hhea->Descender > 0) {
        design.unitsPerEm = ft->units_per_EM;
        design.winAscent = hhea->Ascender;
        design.winDescent = -hhea->Descender;
      }
      cairo_ft_scaled_font_unlock_face(probe);
    }
  }
  cairo_scaled_font_destroy(probe);
  return design;
}

// GDI's mapping of a requested height to an em size in pixels: a cell
// height becomes the em size whose rounded cell does not exceed it; an em
// height is the em size itself.
int64_t emSizeFor(const DesignMetrics& design, int32_t height) {
  if (height < 0) return -int64_t{height};
  const int64_t cell = height > 0 ? height : kDefaultCellHeight;
  const int64_t units = design.winAscent + design.winDescent;
  int64_t ppem = mulDiv(design.unitsPerEm, cell, units);
  if (ppem > 1 && mulDiv(units, ppem, design.unitsPerEm) > cell) --ppem;
  return std::max<int64_t>(ppem, 1);
}

std::shared_ptr<const FaceList> resolveFaces(const FontSpec& request) {
  auto list = std::make_shared<FaceList>();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.face.c_str()));
  if (const char* generic = genericFamily(request.family))
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultMatch;
  FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcPattern* prepared = FcFontRenderPrepare(nullptr, pattern, set->fonts[i]);
    if (prepared == nullptr) continue;
    setRenderProperties(prepared);
    FcCharSet* charset = nullptr;
    FaceChoice choice;
    if (FcPatternGetCharSet(prepared, FC_CHARSET, 0, &charset) == FcResultMatch)
      choice.charset = FcCharSetCopy(charset);
    choice.face = cairo_ft_font_face_create_for_pattern(prepared);
    FcPatternDestroy(prepared);
    list->faces.push_back(choice);
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcPatternDestroy(pattern);

  if (list->faces.empty()) {  // no fonts at all: cairo's own default face
    list->faces.push_back({cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL,
                                                      CAIRO_FONT_WEIGHT_NORMAL),
                           nullptr});
  }
  list->first = designMetrics(list->faces.front().face);
  return list;
}

using FaceKey = std::tuple<std::string, int32_t, bool, FontFamily>;
using FontKey = std::tuple<FaceKey, int32_t>;

std::mutex cacheMutex;

std::shared_ptr<const FaceList> facesFor(const FontSpec& request) {
  static std::map<FaceKey, std::shared_ptr<const FaceList>> cache;  // guarded by cacheMutex
  auto& entry = cache[FaceKey{request.face, request.weight, request.italic, request.family}];
  if (!entry) entry = resolveFaces(request);
  return entry;
}

}  // namespace

FaceList::~FaceList() {
  for (FaceChoice& choice : faces) {
    cairo_font_face_destroy(choice.face);
    if (choice.charset != nullptr) FcCharSetDestroy(choice.charset);
  }
}

Font::Impl::~Impl() {
  for (cairo_scaled_font_t* font : scaled) cairo_scaled_font_destroy(font);
}

cairo_scaled_font_t* Font::Impl::scaledFont(size_t face) const {
  std::lock_guard guard(mutex);
  if (scaled.empty()) scaled.assign(faces->faces.size(), nullptr);
  if (scaled[face] == nullptr) {
    cairo_matrix_t size, identity;
    // A face standing in for missing characters is sized from the same
    // request through its own metrics, as GDI sizes a linked font.
    const double em = face == 0 ? emSize
                                : static_cast<double>(emSizeFor(
                                      designMetrics(faces->faces[face].face), height));
    cairo_matrix_init_scale(&size, em, em);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = renderOptions();
    scaled[face] = cairo_scaled_font_create(faces->faces[face].face, &size, &identity, options);
    cairo_font_options_destroy(options);
  }
  return scaled[face];
}

namespace {

// The run's width as GDI measures it: each glyph's design advance scaled to
// the em size in 64ths of a pixel, then rounded to whole pixels (the
// hinter's advances, at which the glyphs are drawn, can differ by a pixel).
double gdiAdvance(const GlyphRun& run) {
  FT_Face ft = cairo_scaled_font_get_type(run.font) == CAIRO_FONT_TYPE_FT
                   ? cairo_ft_scaled_font_lock_face(run.font)
                   : nullptr;
  if (ft == nullptr) {  // no design units to scale: cairo's own advances
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(run.font, run.glyphs.data(), static_cast<int>(run.glyphs.size()), &extents);
    return extents.x_advance;
  }
  cairo_matrix_t size;
  cairo_scaled_font_get_font_matrix(run.font, &size);
  const auto em = static_cast<int64_t>(std::lround(size.xx));
  int64_t width = 0;
  for (const cairo_glyph_t& glyph : run.glyphs) {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(ft, static_cast<FT_UInt>(glyph.index), FT_LOAD_NO_SCALE, &advance) == 0 &&
        ft->units_per_EM > 0)
      width += (mulDiv(advance * 64, em, ft->units_per_EM) + 32) / 64;
  }
  cairo_ft_scaled_font_unlock_face(run.font);
  return static_cast<double>(width);
}

}  // namespace

TextLayout Font::Impl::layout(std::string_view utf8, double x, double baseline) const {
  TextLayout layout;
  const auto faceOf = [this](char32_t cp) -> size_t {
    for (size_t i = 0; i < faces->faces.size(); ++i) {
      const FcCharSet* charset = faces->faces[i].charset;
      if (charset != nullptr && FcCharSetHasChar(charset, cp)) return i;
    }
    return 0;
  };
  double pen = x;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // One run: the longest stretch of characters drawn with the same face.
    size_t end = pos;
    size_t runFace = 0;
    while (end < utf8.size()) {
      const int n = utf8SequenceLength(static_cast<unsigned char>(utf8[end]));
      const size_t face = faceOf(utf8CodePoint(utf8.data() + end, n));
      if (end == pos) runFace = face;
      else if (face != runFace) break;
      end += static_cast<size_t>(n);
    }
    GlyphRun run;
    run.font = scaledFont(runFace);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(run.font, pen, baseline, utf8.data() + pos,
                                         static_cast<int>(end - pos), &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
      run.glyphs.assign(glyphs, glyphs + count);
      pen += gdiAdvance(run);
      layout.runs.push_back(std::move(run));
    }
    cairo_glyph_free(glyphs);
    pos = end;
  }
  layout.advance = static_cast<int32_t>(std::lround(pen - x));
  return layout;
}

Font::Font(std::unique_ptr<Impl> impl, TextMetrics metrics)
    : impl_(std::move(impl)), metrics_(metrics) {}

Font::~Font() = default;

std::shared_ptr<const Font> Font::create(const FontSpec& request) {
  std::lock_guard guard(cacheMutex);
  static std::map<FontKey, std::shared_ptr<const Font>> fonts;  // guarded by cacheMutex
  const FontKey key{FaceKey{request.face, request.weight, request.italic, request.family}, request.height};
  if (auto found = fonts.find(key); found != fonts.end()) return found->second;

  auto impl = std::make_unique<Impl>();
  impl->faces = facesFor(request);
  const DesignMetrics& design = impl->faces->first;
  const int64_t ppem = emSizeFor(design, request.height);
  impl->height = request.height;
  impl->emSize = static_cast<double>(ppem);
  TextMetrics metrics;
  metrics.ascent = static_cast<int32_t>(mulDiv(design.winAscent, ppem, design.unitsPerEm));
  metrics.descent = static_cast<int32_t>(mulDiv(design.winDescent, ppem, design.unitsPerEm));
  metrics.height = metrics.ascent + metrics.descent;

  if (fonts.size() >= kFontCacheLimit) fonts.clear();
  std::shared_ptr<const Font> font(new Font(std::move(impl), metrics));
  fonts.emplace(key, font);
  return font;
}

}  // namespace quillo::platform::drawing
