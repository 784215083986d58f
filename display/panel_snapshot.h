// The control's picture without a window: the panel painted at a given
// size into a bitmap, as the control's window would be painted, and
// optionally written to a PNG file.
#pragma once

#include <memory>
#include <string>

#include "display_panel.h"
#include "platform/drawing/bitmap.h"

namespace quillo::display {

// A size other than the last paint's counts as a resize of the control.
// Null when a bitmap of that size cannot be made.
std::shared_ptr<platform::drawing::Bitmap> renderPanel(DisplayPanel& panel, int32_t width,
                                                       int32_t height);

// Whether the file was written.
bool renderPanelToPng(DisplayPanel& panel, int32_t width, int32_t height, const std::string& path);

}  // namespace quillo::display
