/*
 * Loads a PNG through cairo and copies its pixels out row by row. A failed load still yields a
 * surface, one with an error status, which the unique_ptr also releases.
 */
#include <cairo.h>

#include <memory>

#include "png_picture.h"

namespace quillo::testing {

bool readPng(const std::string& path, PngPicture& picture) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  picture.width = cairo_image_surface_get_width(surface.get());
  picture.height = cairo_image_surface_get_height(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Rows start this many bytes apart, which can exceed the width's own bytes.
  const int stride = cairo_image_surface_get_stride(surface.get());
  picture.pixels.clear();
  // The mask clears the top byte, leaving 0x00RRGGBB.
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
  return true;
}

}  // namespace quillo::testing
