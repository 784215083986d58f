/*
 * Checks new best-range limits and draws the range under the level bar. The percentages become x
 * positions along the bar, while its height sets the depth of the mark and the estimated label
 * width.
 */
#include "volume_meter.h"

#include "truncation.h"

namespace quillo::display {

using namespace platform::drawing;

// A refused pair leaves both fields as they were; equal ends are refused too.
bool BestRange::assign(int32_t newLow, int32_t newHigh) {
  if (newLow < 0 || newLow > 100 || newHigh < 0 || newHigh > 100 || newLow >= newHigh) return false;
  low = newLow;
  high = newHigh;
  return true;
}

void paintBestRangeMark(DeviceContext& dc, const Rect& levelBar, const BestRange& range,
                        const PanelText& label, ColorRef labelColor) {
  const int32_t w = levelBar.width();
  const int32_t h = levelBar.height();
  // With a bar 400 wide, the default 5 and 75 give offsets 20 and 300.
  const int32_t xl = levelBar.left + (range.low * w) / 100;
  const int32_t xh = levelBar.left + (range.high * w) / 100;
  const int32_t y1 = levelBar.bottom + h / 2;
  const int32_t y2 = truncated(levelBar.bottom + 1.5 * h);
  const int32_t y3 = levelBar.bottom + h;
  dc.moveTo({xl, y1});
  dc.lineTo({xl, y2});
  dc.moveTo({xh, y1});
  dc.lineTo({xh, y2});

  // The label's width, estimated from the bar height and its length in bytes.
  const int32_t tw = truncated((static_cast<double>(h) * static_cast<double>(label.bytes.size())) / 2.5);
  // The ticks are already drawn and stay without a label. For h = 20 and 8 bytes tw is 64; in a
  // span of 280 that leaves g = 108 on each side.
  if (tw >= xh - xl) return;
  const int32_t g = (xh - xl - tw) / 2;
  dc.moveTo({xl, y3});
  dc.lineTo({xl + g, y3});
  dc.moveTo({xh - g, y3});
  dc.lineTo({xh, y3});
  dc.setTextColor(labelColor);
  dc.textOut({xl + g + 1, y2 - 2}, label.bytes, label.codePage);
}

}  // namespace quillo::display
