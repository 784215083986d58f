/*
 * Keeps a picture in a cairo image surface, reads single pixels from its memory and encodes it as
 * PNG. The pixel view lets callers write to that memory without cairo knowing, so both PNG methods
 * mark the surface dirty before cairo reads it.
 */
#include "bitmap.h"

#include "cairo_objects.h"
#include "png_file.h"

namespace quillo::platform::drawing {

raster::PixelView Bitmap::Impl::pixels() const {
  // Cairo gives the stride in bytes; the view counts 32-bit pixels, hence the division by 4.
  return {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
          cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
          cairo_image_surface_get_stride(surface) / 4};
}

std::shared_ptr<Bitmap> Bitmap::create(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // On failure cairo returns an error surface, not null, so the status must be tested; Impl's
  // destructor releases it.
  if (cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  return std::shared_ptr<Bitmap>(new Bitmap(std::move(impl)));
}

Bitmap::Bitmap(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Bitmap::~Bitmap() = default;

int32_t Bitmap::width() const { return cairo_image_surface_get_width(impl_->surface); }
int32_t Bitmap::height() const { return cairo_image_surface_get_height(impl_->surface); }

ColorRef Bitmap::pixel(int32_t x, int32_t y) const {
  const raster::PixelView view = impl_->pixels();
  if (x < 0 || y < 0 || x >= view.width || y >= view.height) return rgb(0, 0, 0);
  // Widened to 64 bits so that row times stride cannot overflow an int32_t.
  return raster::fromPixel(view.data[static_cast<int64_t>(y) * view.stride + x]);
}

bool Bitmap::writePng(const std::string& path) const {
  cairo_surface_mark_dirty(impl_->surface);
  return writePngFile(impl_->surface, path);
}

std::vector<uint8_t> Bitmap::encodePng() const {
  cairo_surface_mark_dirty(impl_->surface);
  std::vector<uint8_t> bytes;
  // Cairo hands over the file in pieces, in order; `closure` is the address of `bytes`.
  const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  };
  // A failure can come after some pieces have arrived, so the partial file is dropped.
  if (cairo_surface_write_to_png_stream(impl_->surface, append, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
  return bytes;
}

}  // namespace quillo::platform::drawing
