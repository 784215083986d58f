/*
 * Draws rectangles, lines, text and bitmap copies either into a bitmap's pixels or onto a one-page
 * PDF. Public calls take logical coordinates; toDevice() subtracts the window origin, and the
 * helpers in Impl then choose between the raster functions and cairo. Text uses cairo for both
 * kinds, between beginCairo() and endCairo(). Pen, brush, font and colours stay selected until
 * replaced. The drawing calls test drawable() first, and the PDF is completed by finishDocument()
 * or by destruction.
 */
#include "device_context.h"

#include <cairo-pdf.h>

#include <utility>

#include "cairo_objects.h"
#include "text_decoding.h"

namespace quillo::platform::drawing {

namespace {

// The face a context uses before a painter selects one.
const FontSpec kDefaultFont{"sans-serif", 0, 400, false, FontFamily::Swiss};

void setSourceColor(cairo_t* cr, ColorRef c) {
  cairo_set_source_rgb(cr, redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0);
}

// Corners (10, 8) and (2, 3) become left 2, top 3, right 10, bottom 8, so width and height cannot
// come out negative from swapped corners.
Rect ordered(Rect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

// State behind a context. Memory and window contexts draw into `bitmap`; a printer context leaves
// it null and uses `document` with `documentCr`.
struct DeviceContext::Impl {
  enum class Kind { Memory, Window, Printer };
  Kind kind = Kind::Memory;
  std::shared_ptr<Bitmap> bitmap;      // memory and window contexts
  cairo_surface_t* document = nullptr;  // printer contexts
  cairo_t* documentCr = nullptr;

  Pen pen;
  Brush brush;
  mutable std::shared_ptr<const Font> font;  // made on first use
  ColorRef bkColor = rgb(255, 255, 255);
  ColorRef textColor = rgb(0, 0, 0);
  TextAlign align = TextAlign::LeftTop;
  MapMode mapMode = MapMode::Text;
  Point origin;
  // Kept in logical coordinates, so changing the origin between moveTo() and lineTo() also shifts
  // where the line starts.
  Point current;

  ~Impl() { closeDocument(); }

  // The page is emitted while its context still exists, and finishing the surface then writes the
  // end of the file. Clearing both pointers makes a second call do nothing, as when the destructor
  // runs after finishDocument().
  void closeDocument() {
    if (documentCr != nullptr) {
      cairo_show_page(documentCr);
      cairo_destroy(documentCr);
      documentCr = nullptr;
    }
    if (document != nullptr) {
      cairo_surface_finish(document);
      cairo_surface_destroy(document);
      document = nullptr;
    }
  }

  // With the origin at (100, 50), logical (110, 70) is device (10, 20).
  Point toDevice(Point p) const { return {p.x - origin.x, p.y - origin.y}; }
  Rect toDevice(const Rect& r) const {
    const Point a = toDevice(Point{r.left, r.top});
    const Point b = toDevice(Point{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
  }
  bool raster() const { return kind != Kind::Printer; }
  // A window context without a surface, or a finished document, draws nothing.
  bool drawable() const { return raster() ? bitmap != nullptr : documentCr != nullptr; }
  raster::PixelView pixels() const { return bitmap->impl().pixels(); }
  const Font& currentFont() const {
    // Can run from const methods such as textMetrics(), hence the mutable member. The reference
    // returned lasts until another font is selected.
    if (!font) font = Font::create(kDefaultFont);
    return *font;
  }

  // A cairo context over the surface for the few operations done by cairo;
  // raster surfaces are told before and after that their pixels changed.
  cairo_t* beginCairo() {
    // The document has one lasting context, which endCairo() leaves alone; a raster surface gets a
    // new one for each use.
    if (!raster()) return documentCr;
    // The raster functions write to the pixels directly, so cairo must drop what it remembers of
    // them.
    cairo_surface_mark_dirty(bitmap->impl().surface);
    cairo_t* cr = cairo_create(bitmap->impl().surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    return cr;
  }
  void endCairo(cairo_t* cr) {
    if (!raster()) return;
    cairo_destroy(cr);
    // Makes sure cairo's drawing is in the memory before the raster functions use it again.
    cairo_surface_flush(bitmap->impl().surface);
  }

  // Takes device coordinates with the edges already in order; callers convert first.
  void fill(const Rect& deviceRect, ColorRef color) {
    if (raster()) {
      raster::fillRect(pixels(), deviceRect, raster::toPixel(color));
      return;
    }
    cairo_rectangle(documentCr, deviceRect.left, deviceRect.top, deviceRect.width(),
                    deviceRect.height());
    setSourceColor(documentCr, color);
    cairo_fill(documentCr);
  }

  void line(Point from, Point to, ColorRef color) {
    if (raster()) {
      raster::line(pixels(), from, to, raster::toPixel(color));
      return;
    }
    // On a document: through pixel centres, horizontal and vertical lines
    // stopping at the near edge of the end pixel.
    double x0 = from.x + 0.5, y0 = from.y + 0.5, x1 = to.x + 0.5, y1 = to.y + 0.5;
    // From (2, 5) to (6, 5) the line runs from x 2 to 6 and covers pixels 2 to 5. Drawn backwards
    // it runs from 7 to 3 and covers 6 down to 3. Either way the start pixel is drawn and the end
    // pixel is not, and equal points draw nothing.
    if (from.y == to.y) {
      x0 = from.x + (to.x < from.x ? 1.0 : 0.0);
      x1 = to.x + (to.x < from.x ? 1.0 : 0.0);
    } else if (from.x == to.x) {
      y0 = from.y + (to.y < from.y ? 1.0 : 0.0);
      y1 = to.y + (to.y < from.y ? 1.0 : 0.0);
    }
    cairo_set_line_width(documentCr, 1.0);
    // Square or round caps would reach past the ends worked out above.
    cairo_set_line_cap(documentCr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(documentCr, x0, y0);
    cairo_line_to(documentCr, x1, y1);
    setSourceColor(documentCr, color);
    cairo_stroke(documentCr);
  }
};

DeviceContext::DeviceContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DeviceContext::~DeviceContext() = default;

std::unique_ptr<DeviceContext> DeviceContext::createMemory() {
  auto impl = std::make_unique<Impl>();
  // Gives the context something to draw on until selectBitmap() replaces it, and a bitmap to hand
  // back then.
  impl->bitmap = Bitmap::create(1, 1);
  return std::unique_ptr<DeviceContext>(new DeviceContext(std::move(impl)));
}

std::unique_ptr<DeviceContext> DeviceContext::createPdf(const std::string& path, int32_t width,
                                                        int32_t height) {
  auto impl = std::make_unique<Impl>();
  impl->kind = Impl::Kind::Printer;
  // Cairo measures PDF pages in points of 1/72 inch, so one device unit is one point.
  impl->document = cairo_pdf_surface_create(path.c_str(), width, height);
  if (cairo_surface_status(impl->document) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(impl->document);
    // Cleared so that Impl's destructor does not release the surface a second time.
    impl->document = nullptr;
    return nullptr;
  }
  impl->documentCr = cairo_create(impl->document);
  cairo_set_antialias(impl->documentCr, CAIRO_ANTIALIAS_NONE);
  return std::unique_ptr<DeviceContext>(new DeviceContext(std::move(impl)));
}

std::unique_ptr<DeviceContext> DeviceContext::createForWindow(std::shared_ptr<Bitmap> surface) {
  auto impl = std::make_unique<Impl>();
  impl->kind = Impl::Kind::Window;
  // May be null; drawing on the context then has no effect.
  impl->bitmap = std::move(surface);
  return std::unique_ptr<DeviceContext>(new DeviceContext(std::move(impl)));
}

// The new context has default settings; nothing selected here is carried over.
std::unique_ptr<DeviceContext> DeviceContext::createCompatible() const { return createMemory(); }

std::shared_ptr<Bitmap> DeviceContext::createCompatibleBitmap(int32_t width, int32_t height) const {
  return Bitmap::create(width, height);
}

bool DeviceContext::isPrinter() const { return impl_->kind == Impl::Kind::Printer; }

// Returns the bitmap that was selected, so the caller can put it back. Null means the call was
// refused and the selection is unchanged: only memory contexts take a bitmap.
std::shared_ptr<Bitmap> DeviceContext::selectBitmap(std::shared_ptr<Bitmap> bitmap) {
  if (impl_->kind != Impl::Kind::Memory || !bitmap) return nullptr;
  std::swap(impl_->bitmap, bitmap);
  return bitmap;
}

Pen DeviceContext::selectPen(Pen pen) {
  std::swap(impl_->pen, pen);
  return pen;
}

Brush DeviceContext::selectBrush(Brush brush) {
  std::swap(impl_->brush, brush);
  return brush;
}

std::shared_ptr<const Font> DeviceContext::selectFont(std::shared_ptr<const Font> font) {
  if (!font) return nullptr;
  std::swap(impl_->font, font);
  // Before a font has been selected or needed there is no old one to return; a default font stands
  // for it, so the caller can select it again later.
  return font ? font : Font::create(kDefaultFont);
}

MapMode DeviceContext::mapMode() const { return impl_->mapMode; }
void DeviceContext::setMapMode(MapMode mode) { impl_->mapMode = mode; }
Point DeviceContext::windowOrigin() const { return impl_->origin; }
void DeviceContext::setWindowOrigin(Point origin) { impl_->origin = origin; }
Point DeviceContext::logicalToDevice(Point p) const { return impl_->toDevice(p); }
// The inverse of logicalToDevice(): the origin is added back.
Point DeviceContext::deviceToLogical(Point p) const {
  return {p.x + impl_->origin.x, p.y + impl_->origin.y};
}

ColorRef DeviceContext::bkColor() const { return impl_->bkColor; }
void DeviceContext::setBkColor(ColorRef color) { impl_->bkColor = color; }
ColorRef DeviceContext::textColor() const { return impl_->textColor; }
void DeviceContext::setTextColor(ColorRef color) { impl_->textColor = color; }
void DeviceContext::setTextAlign(TextAlign align) { impl_->align = align; }
TextMetrics DeviceContext::textMetrics() const {
  return impl_->currentFont().metrics();
}

void DeviceContext::fillSolid(const Rect& r) {
  if (!impl_->drawable()) return;
  // Uses the background colour, not the brush.
  impl_->fill(ordered(impl_->toDevice(r)), impl_->bkColor);
}

void DeviceContext::rectangle(const Rect& r) {
  if (!impl_->drawable()) return;
  const Rect d = ordered(impl_->toDevice(r));
  if (d.width() == 0 || d.height() == 0) return;
  impl_->fill(d, impl_->brush.color);
  const ColorRef pen = impl_->pen.color;
  // The border lies inside the rectangle and is drawn over the brush fill. For 0 to 10 it covers
  // rows and columns 0 and 9 and leaves 1 to 8 to the brush; a rectangle one pixel wide is all
  // border.
  impl_->fill({d.left, d.top, d.right, d.top + 1}, pen);
  impl_->fill({d.left, d.bottom - 1, d.right, d.bottom}, pen);
  impl_->fill({d.left, d.top, d.left + 1, d.bottom}, pen);
  impl_->fill({d.right - 1, d.top, d.right, d.bottom}, pen);
}

void DeviceContext::moveTo(Point p) { impl_->current = p; }

void DeviceContext::lineTo(Point p) {
  if (!impl_->drawable()) {
    // The position moves even when nothing can be drawn, so later lines start from the right
    // point.
    impl_->current = p;
    return;
  }
  impl_->line(impl_->toDevice(impl_->current), impl_->toDevice(p), impl_->pen.color);
  impl_->current = p;
}

void DeviceContext::textOut(Point p, std::string_view bytes, CodePage codePage) {
  if (!impl_->drawable()) return;
  const Font& font = impl_->currentFont();
  const TextMetrics& metrics = font.metrics();
  const Point d = impl_->toDevice(p);
  // With baseline alignment p.y is the baseline: y 100 and ascent 12 put the top at 88. Otherwise
  // p.y is the top and the baseline falls at 112.
  const int32_t top = impl_->align == TextAlign::LeftBaseline ? d.y - metrics.ascent : d.y;
  const int32_t baseline = top + metrics.ascent;
  // Laid out from the device position, as cairo takes absolute glyph positions.
  const TextLayout layout = font.impl().layout(decodeToUtf8(bytes, codePage), d.x, baseline);
  // The background goes down before the glyphs, one line high and as wide as the text's advance.
  impl_->fill({d.x, top, d.x + layout.advance, top + metrics.height}, impl_->bkColor);
  cairo_t* cr = impl_->beginCairo();
  setSourceColor(cr, impl_->textColor);
  // Glyphs come in runs of one font each. The fonts belong to the Font, which the context keeps
  // selected while they are drawn.
  for (const GlyphRun& run : layout.runs) {
    cairo_set_scaled_font(cr, run.font);
    cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
  }
  impl_->endCairo(cr);
}

void DeviceContext::bitBlt(Point to, int32_t width, int32_t height, const DeviceContext& source,
                           Point from) {
  // A document cannot be read back.
  if (!impl_->drawable() || !source.impl_->raster() || !source.impl_->drawable()) return;
  const Point d = impl_->toDevice(to);
  // The source applies its own window origin, which can differ from this context's.
  const Point s = source.impl_->toDevice(from);
  if (impl_->raster()) {
    raster::copy(impl_->pixels(), d, source.impl_->pixels(), s, width, height);
    return;
  }
  cairo_surface_t* image = source.impl_->bitmap->impl().surface;
  // The source's pixels may have been written without cairo, so it must read them afresh.
  cairo_surface_mark_dirty(image);
  cairo_t* cr = impl_->documentCr;
  // The document's context is shared by later drawing, so the clip and the source image must not
  // outlive this copy.
  cairo_save(cr);
  cairo_rectangle(cr, d.x, d.y, width, height);
  cairo_clip(cr);
  // Places the whole image so that source pixel s lands on d: copying from (5, 5) to (20, 30) puts
  // its corner at (15, 25). The clip keeps out the rest of the image.
  cairo_set_source_surface(cr, image, d.x - s.x, d.y - s.y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  // The document takes its copy of the pixels now, before they are drawn on again.
  cairo_surface_flush(image);
}

// Later drawing on the document is ignored, since its context is gone; a bitmap context is not
// affected.
void DeviceContext::finishDocument() { impl_->closeDocument(); }

}  // namespace quillo::platform::drawing
