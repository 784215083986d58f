// An antialiased picture for files: colours with coverage, fractional
// coordinates, stroked paths and text in a named face, written as a PNG.
// On Linux it is cairo's own model (paths stay open across text, a stroke
// draws the whole path); on Windows GDI renders the same calls.
#pragma once

#include <memory>
#include <string>

namespace quillo::platform::drawing {

struct TextExtents {
  double xBearing = 0;  // from the start point to the ink's left edge
  double width = 0;     // of the ink
};

class Canvas {
 public:
  // An RGB picture of width x height pixels; null when it cannot be made.
  static std::unique_ptr<Canvas> create(int width, int height);
  virtual ~Canvas() = default;

  // Components from 0 to 1; `alpha` is the coverage of what is drawn next.
  virtual void setColour(double r, double g, double b, double alpha = 1) = 0;
  // The whole picture in the colour.
  virtual void paint() = 0;
  virtual void fillRectangle(double x, double y, double width, double height) = 0;

  virtual void setLineWidth(double width) = 0;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  // Draws the path built since the last stroke, then clears it.
  virtual void stroke() = 0;

  virtual void setFont(const std::string& face, double size, bool bold) = 0;
  virtual TextExtents textExtents(const std::string& utf8) = 0;
  // `utf8` with its baseline's start at (x, y).
  virtual void showText(double x, double y, const std::string& utf8) = 0;

  // Replaces `path` only once the file is whole; false when it cannot.
  virtual bool writePng(const std::string& path) = 0;
};

}  // namespace quillo::platform::drawing
