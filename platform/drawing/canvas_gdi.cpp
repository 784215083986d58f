/*
 * Draws the canvas calls with GDI into a bitmap selected into a memory device context. Colour,
 * line width and pen position are kept in members and reach GDI when something is drawn. lineTo()
 * only collects segments; stroke() draws them with the colour and width set by then, and empties
 * the list. writePng() leaves the encoding to the bitmap.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas.h"
#include "gdi_objects.h"

namespace quillo::platform::drawing {

namespace {

// A cairo coordinate names a pixel's edge, GDI's the pixel itself: a
// 1-pixel line at x + 0.5 covers column x.
int pixelOf(double c) { return static_cast<int>(std::floor(c)); }
// Rectangles round both edges, not the width, so neighbours meet without a gap: 10.4 with width
// 5.2 runs from 10 to 16, and one starting at 15.6 starts at 16.
int edgeOf(double c) { return static_cast<int>(std::lround(c)); }
// Clamped first, as a value past 255 would wrap in a BYTE; 0.5 becomes 128.
BYTE component(double v) { return static_cast<BYTE>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

std::wstring wideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  // The first call only counts the UTF-16 units. The length is passed explicitly, so no terminator
  // is counted.
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(std::max(n, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

class GdiCanvas final : public Canvas {
 public:
  GdiCanvas(std::shared_ptr<Bitmap> bitmap, HDC dc) : bitmap_(std::move(bitmap)), dc_(dc) {
    previousBitmap_ = SelectObject(dc_, bitmap_->impl().bitmap);
    SetBkMode(dc_, TRANSPARENT);
    // Makes the y given to TextOutW the baseline, as showText() promises.
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
  }
  ~GdiCanvas() override {
    // GDI does not delete an object while it is selected, so the bitmap is taken out here, before
    // the `bitmap_` member lets go of it. The font is freed in the same way, and the context goes
    // last.
    SelectObject(dc_, previousBitmap_);
    selectFont(nullptr);
    DeleteDC(dc_);
  }

  void setColour(double r, double g, double b, double alpha) override {
    colour_ = RGB(component(r), component(g), component(b));
    alpha_ = component(alpha);
  }
  void paint() override { fill({0, 0, bitmap_->width(), bitmap_->height()}); }
  void fillRectangle(double x, double y, double width, double height) override {
    fill({edgeOf(x), edgeOf(y), edgeOf(x + width), edgeOf(y + height)});
  }

  // At least one pixel: 0.3 rounds to 0 and is raised to 1.
  void setLineWidth(double width) override { lineWidth_ = std::max(1, static_cast<int>(std::lround(width))); }
  void moveTo(double x, double y) override { at_ = {pixelOf(x), pixelOf(y)}; }
  void lineTo(double x, double y) override {
    const POINT to{pixelOf(x), pixelOf(y)};
    // Each segment stores its own start, so a moveTo() between lines leaves a gap in the path.
    segments_.push_back({at_, to});
    at_ = to;
  }
  void stroke() override {
    const LOGBRUSH brush{BS_SOLID, colour_, 0};
    // Flat ends keep a wide line from reaching past its end points; only a geometric pen takes
    // this style with a width.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, lineWidth_, &brush, 0, nullptr);
    HGDIOBJ previous = SelectObject(dc_, pen);
    for (const auto& [from, to] : segments_) {
      MoveToEx(dc_, from.x, from.y, nullptr);
      LineTo(dc_, to.x, to.y);
    }
    // The pen must be out of the context before it can be deleted.
    SelectObject(dc_, previous);
    DeleteObject(pen);
    segments_.clear();
  }

  void setFont(const std::string& face, double size, bool bold) override {
    // A negative height asks for the em size instead of the cell height, which is how cairo's font
    // size is meant: 12 is passed as -12.
    selectFont(CreateFontW(-static_cast<int>(std::lround(size)), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           DEFAULT_PITCH, wideFromUtf8(face).c_str()));
  }
  TextExtents textExtents(const std::string& utf8) override {
    const std::wstring wide = wideFromUtf8(utf8);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return {0, static_cast<double>(size.cx)};
  }
  void showText(double x, double y, const std::string& utf8) override {
    const std::wstring wide = wideFromUtf8(utf8);
    SetTextColor(dc_, colour_);
    TextOutW(dc_, edgeOf(x), edgeOf(y), wide.c_str(), static_cast<int>(wide.size()));
    at_ = {edgeOf(x), edgeOf(y)};
  }

  bool writePng(const std::string& path) override { return bitmap_->writePng(path); }

 private:
  // Opaque colours fill directly; others are blended over what is there.
  void fill(const RECT& r) {
    // RECT leaves out its right and bottom edges, so equal edges hold no pixels.
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (alpha_ == 255) {
      HBRUSH brush = CreateSolidBrush(colour_);
      FillRect(dc_, &r, brush);
      DeleteObject(brush);
      return;
    }
    // A single pixel of the colour is stretched over the rectangle. With format 0 the constant
    // alpha alone sets the mix: at alpha 128, red 255 over black gives about 128.
    const auto source = Bitmap::create(1, 1);
    if (!source) return;
    HDC sourceDc = CreateCompatibleDC(dc_);
    HGDIOBJ previous = SelectObject(sourceDc, source->impl().bitmap);
    SetPixelV(sourceDc, 0, 0, colour_);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha_, 0};
    GdiAlphaBlend(dc_, r.left, r.top, r.right - r.left, r.bottom - r.top, sourceDc, 0, 0, 1, 1, blend);
    SelectObject(sourceDc, previous);
    DeleteDC(sourceDc);
  }
  void selectFont(HFONT font) {
    // The new font goes in before the old one is deleted, as a selected font cannot be freed. Null
    // puts the stock font back, which must not be deleted and so is not stored in `font_`.
    SelectObject(dc_, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    if (font_ != nullptr) DeleteObject(font_);
    font_ = font;
  }

  std::shared_ptr<Bitmap> bitmap_;
  HDC dc_;
  HGDIOBJ previousBitmap_ = nullptr;
  HFONT font_ = nullptr;
  COLORREF colour_ = RGB(0, 0, 0);
  BYTE alpha_ = 255;
  int lineWidth_ = 1;
  POINT at_{0, 0};
  std::vector<std::pair<POINT, POINT>> segments_;
};

}  // namespace

std::unique_ptr<Canvas> Canvas::create(int width, int height) {
  auto bitmap = Bitmap::create(width, height);
  // Bitmap::create accepts a zero side but then has no GDI bitmap to select, so such sizes are
  // refused here.
  if (!bitmap || width <= 0 || height <= 0) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  return std::make_unique<GdiCanvas>(std::move(bitmap), dc);
}

}  // namespace quillo::platform::drawing
