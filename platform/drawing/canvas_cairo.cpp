/*
 * Draws the canvas calls with cairo into an RGB image surface and saves that surface as a PNG.
 * Colour, line width, font, path and current point are held by one cairo context, so a setting
 * affects only what is drawn after it.
 */
#include <cairo.h>

#include "canvas.h"
#include "png_file.h"

namespace quillo::platform::drawing {

namespace {

class CairoCanvas final : public Canvas {
 public:
  // Takes over the caller's reference to the surface; the context adds its own, and the destructor
  // releases both.
  explicit CairoCanvas(cairo_surface_t* surface) : surface_(surface), cr_(cairo_create(surface)) {}
  ~CairoCanvas() override {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  void setColour(double r, double g, double b, double alpha) override {
    if (alpha >= 1) cairo_set_source_rgb(cr_, r, g, b);
    else cairo_set_source_rgba(cr_, r, g, b, alpha);
  }
  void paint() override { cairo_paint(cr_); }
  void fillRectangle(double x, double y, double width, double height) override {
    // The rectangle joins the current path, and cairo_fill fills and clears that whole path. Lines
    // still waiting for stroke() must therefore be stroked before this call.
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
  }
  void setLineWidth(double width) override { cairo_set_line_width(cr_, width); }
  void moveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
  void lineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
  void stroke() override { cairo_stroke(cr_); }
  void setFont(const std::string& face, double size, bool bold) override {
    cairo_select_font_face(cr_, face.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
  }
  TextExtents textExtents(const std::string& utf8) override {
    cairo_text_extents_t e;
    // Measured with the font in force, so setFont() must come first.
    cairo_text_extents(cr_, utf8.c_str(), &e);
    return {e.x_bearing, e.width};
  }
  void showText(double x, double y, const std::string& utf8) override {
    // Starts a new sub-path without dropping the lines already added; afterwards cairo leaves the
    // current point at the end of the text.
    cairo_move_to(cr_, x, y);
    cairo_show_text(cr_, utf8.c_str());
  }
  bool writePng(const std::string& path) override { return writePngFile(surface_, path); }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace

std::unique_ptr<Canvas> Canvas::create(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // A size cairo cannot make comes back as an error surface, not null.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::make_unique<CairoCanvas>(surface);
}

}  // namespace quillo::platform::drawing
