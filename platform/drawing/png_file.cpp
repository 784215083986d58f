/*
 * Streams a cairo surface as PNG through a replacement file, committing it only after cairo
 * reports success; a failure at any step is traced and answered with false.
 */
#include "png_file.h"

#include "platform/files/replacement_file.h"
#include "platform/system/trace.h"

namespace quillo::platform::drawing {

bool writePngFile(cairo_surface_t* surface, const std::string& path) {
  std::string error;
  auto file = ReplacementFile::open(path, &error);
  if (file) {
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
      return static_cast<ReplacementFile*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                          : CAIRO_STATUS_WRITE_ERROR;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, write, file.get());
    if (status == CAIRO_STATUS_SUCCESS && file->commit()) return true;
    // A failed commit leaves `status` at success, so the file's error text comes first; cairo's
    // text serves when the file has none.
    error = !file->error().empty() ? file->error() : std::string(cairo_status_to_string(status));
  }
  trace("Cannot write %s: %s\n", path.c_str(), error.c_str());
  return false;
}

}  // namespace quillo::platform::drawing
