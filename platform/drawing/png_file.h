// A cairo image surface written as a PNG file that replaces its target only
// once whole on disk.
#pragma once

#include <cairo.h>

#include <string>

namespace quillo::platform::drawing {

bool writePngFile(cairo_surface_t* surface, const std::string& path);

}  // namespace quillo::platform::drawing
