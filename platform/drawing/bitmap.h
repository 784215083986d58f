// A pixel buffer that a memory device context draws into (24-bit RGB).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing_types.h"

namespace quillo::platform::drawing {

class Bitmap {
 public:
  // Null when the size is negative or too large for a surface; starts black.
  static std::shared_ptr<Bitmap> create(int32_t width, int32_t height);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  int32_t width() const;
  int32_t height() const;
  // Black outside the bitmap.
  ColorRef pixel(int32_t x, int32_t y) const;
  // Whether the file was written.
  bool writePng(const std::string& path) const;
  // The same file's bytes; empty when encoding fails.
  std::vector<uint8_t> encodePng() const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  explicit Bitmap(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillo::platform::drawing
