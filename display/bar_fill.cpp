#include "bar_fill.h"

#include <cstdio>

#include "platform/drawing/scoped_selection.h"
#include "truncation.h"

namespace quillo::display {

using namespace platform::drawing;

void paintBarFill(DeviceContext& dc, const Rect& bar, float fraction, ColorRef color) {
  // In single precision, the precision of the fraction itself: 0.04f of 250
  // pixels is 10, not 9.99999977.
  const float right = static_cast<float>(bar.left) + static_cast<float>(bar.width()) * fraction;
  const auto x = truncated(right);
  ScopedBrush brush(dc, Brush{color});
  dc.rectangle({bar.left, bar.top, x, bar.bottom});
}

void paintBarPercentage(DeviceContext& dc, const Rect& bar, float fraction) {
  const auto percent = truncated(fraction * 100.0f);
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", percent);
  dc.textOut({(bar.left + bar.right) / 2, bar.bottom - 2}, text, CodePage::Ansi);
}

}  // namespace quillo::display
