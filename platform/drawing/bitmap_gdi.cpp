/*
 * Keeps a picture in a GDI device-independent bitmap whose memory the program reads directly. GDI
 * may hold drawing calls back in a batch, so pixel() and encodePng() flush it before they touch
 * the memory. writePng() builds on encodePng() and puts the finished bytes in a file.
 */
#include <limits>

#include "gdi_objects.h"
#include "platform/files/replacement_file.h"
#include "platform/system/trace.h"
#include "png_encoding.h"

namespace quillo::platform::drawing {

std::shared_ptr<Bitmap> Bitmap::create(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return nullptr;
  // The same limit as the Linux surfaces: rows of at most 32767 pixels.
  if (width > std::numeric_limits<int16_t>::max() || height > std::numeric_limits<int16_t>::max())
    return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->width = width;
  impl->height = height;
  // GDI cannot make a bitmap with an empty side, so such a picture has only its size; pixel() then
  // returns at its bounds test and reads no memory.
  if (width > 0 && height > 0) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    impl->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (impl->bitmap == nullptr) return nullptr;
    // The memory belongs to the GDI bitmap and lasts only as long as it does.
    impl->bits = static_cast<const uint32_t*>(bits);
  }
  return std::shared_ptr<Bitmap>(new Bitmap(std::move(impl)));
}

Bitmap::Bitmap(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Bitmap::~Bitmap() = default;

int32_t Bitmap::width() const { return impl_->width; }
int32_t Bitmap::height() const { return impl_->height; }

ColorRef Bitmap::pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return rgb(0, 0, 0);
  GdiFlush();
  // Rows of 32-bit pixels need no padding, so the width is also the stride: in a picture 10 wide,
  // (3, 2) is at index 23.
  const uint32_t p = impl_->bits[static_cast<int64_t>(y) * impl_->width + x];
  // Blue is in the lowest byte: 0x00FF8000 gives red 255, green 128, blue 0.
  return rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}

std::vector<uint8_t> Bitmap::encodePng() const {
  GdiFlush();
  return drawing::encodePng(impl_->bits, impl_->width, impl_->height, impl_->width);
}

bool Bitmap::writePng(const std::string& path) const {
  const std::vector<uint8_t> bytes = encodePng();
  std::string error;
  auto file = ReplacementFile::open(path, &error);
  if (file) {
    // Both the write and the commit must succeed; otherwise the file's own error replaces the text
    // passed to open() and goes to the trace.
    if (file->write(bytes.data(), bytes.size()) && file->commit()) return true;
    error = file->error();
  }
  trace("Cannot write %s: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace quillo::platform::drawing
