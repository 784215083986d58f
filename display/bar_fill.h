// What the progress bar and the level bar share: the fill from the bar's
// left edge in proportion to a fraction, and the fraction as a percentage
// inside the bar.
#pragma once

#include "platform/drawing/device_context.h"

namespace quillo::display {

// The rectangle (left, top, left + width · fraction, bottom), outlined with the
// context's current pen and filled with `color`.
void paintBarFill(platform::drawing::DeviceContext& dc, const platform::drawing::Rect& bar,
                  float fraction, platform::drawing::ColorRef color);

// trunc(fraction · 100) as "%d%%" at ((left + right) / 2, bottom − 2), in the
// context's current font and text colours.
void paintBarPercentage(platform::drawing::DeviceContext& dc, const platform::drawing::Rect& bar,
                        float fraction);

}  // namespace quillo::display
