// The volume meter's own parts: the best range with its acceptance rule,
// and the best-range mark drawn under the level bar.
#pragma once

#include <cstdint>

#include "panel_text.h"
#include "platform/drawing/device_context.h"

namespace quillo::display {

// Percentages of the level bar's width; always 0 <= low < high <= 100.
struct BestRange {
  int32_t low = 5;
  int32_t high = 75;

  // Takes (low, high) when it is such a range; answers whether it did.
  bool assign(int32_t newLow, int32_t newHigh);
};

// Two ticks at the range's ends below the bar and, when the label's
// estimated width fits between them, a dimension line carrying the label
// in `labelColor`. Draws with the context's current pen and font.
void paintBestRangeMark(platform::drawing::DeviceContext& dc,
                        const platform::drawing::Rect& levelBar, const BestRange& range,
                        const PanelText& label, platform::drawing::ColorRef labelColor);

}  // namespace quillo::display
