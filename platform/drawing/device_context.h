// A drawing context after the GDI model: memory contexts with a selected
// bitmap, window contexts, and printer contexts that draw straight onto a
// document. Pixel rules are GDI's: a rectangle covers columns x1..x2-1 and
// rows y1..y2-1, a line leaves out its end point and steps as Bresenham,
// a text starts at x, left-aligned, on opaque character cells.
//
// A new context holds a black pen, a white brush, a default font, black
// text on a white background, left-top text alignment, the text mapping
// mode and window origin (0, 0).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bitmap.h"
#include "drawing_types.h"
#include "font.h"

namespace quillo::platform::drawing {

class DeviceContext {
 public:
  // A memory context compatible with the screen, holding a 1x1 bitmap.
  static std::unique_ptr<DeviceContext> createMemory();
  // A printer context over a one-page PDF document of width x height points;
  // the file is complete after finishDocument() or destruction. Null when
  // the file cannot be created.
  static std::unique_ptr<DeviceContext> createPdf(const std::string& path, int32_t width,
                                                  int32_t height);
  // A window context drawing into `surface`, the window's backing store.
  static std::unique_ptr<DeviceContext> createForWindow(std::shared_ptr<Bitmap> surface);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  std::unique_ptr<DeviceContext> createCompatible() const;
  // Null when the size cannot be made.
  std::shared_ptr<Bitmap> createCompatibleBitmap(int32_t width, int32_t height) const;
  bool isPrinter() const;

  // Memory contexts only (others answer null and keep their surface).
  // Answers the previously selected bitmap.
  std::shared_ptr<Bitmap> selectBitmap(std::shared_ptr<Bitmap> bitmap);
  Pen selectPen(Pen pen);
  Brush selectBrush(Brush brush);
  std::shared_ptr<const Font> selectFont(std::shared_ptr<const Font> font);

  MapMode mapMode() const;
  void setMapMode(MapMode mode);
  Point windowOrigin() const;
  void setWindowOrigin(Point origin);
  Point logicalToDevice(Point p) const;
  Point deviceToLogical(Point p) const;

  ColorRef bkColor() const;
  void setBkColor(ColorRef color);
  ColorRef textColor() const;
  void setTextColor(ColorRef color);
  void setTextAlign(TextAlign align);
  TextMetrics textMetrics() const;

  // Fills `r` with the background colour (an opaque text output of nothing).
  void fillSolid(const Rect& r);
  // Outline in the pen colour, inside in the brush colour; nothing when empty.
  void rectangle(const Rect& r);
  void moveTo(Point p);
  void lineTo(Point p);
  void textOut(Point p, std::string_view bytes, CodePage codePage);
  // Copies width x height pixels from `source` at `from` to `to` (logical units of each).
  void bitBlt(Point to, int32_t width, int32_t height, const DeviceContext& source, Point from);

  // Printer contexts: ends the page and completes the document.
  void finishDocument();

  struct Impl;

 private:
  explicit DeviceContext(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillo::platform::drawing
