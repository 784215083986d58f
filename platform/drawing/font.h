// A font chosen by face through fontconfig, with per-character fallback to
// other installed faces for characters the face lacks (the Chinese labels).
#pragma once

#include <memory>

#include "drawing_types.h"

namespace quillo::platform::drawing {

class Font {
 public:
  // Never fails: an unknown face resolves to fontconfig's best match.
  static std::shared_ptr<const Font> create(const FontSpec& request);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const TextMetrics& metrics() const { return metrics_; }

  struct Impl;
  const Impl& impl() const { return *impl_; }

 private:
  Font(std::unique_ptr<Impl> impl, TextMetrics metrics);
  std::unique_ptr<Impl> impl_;
  TextMetrics metrics_;
};

}  // namespace quillo::platform::drawing
