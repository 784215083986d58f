#include "meter_view.h"

#include "bar_fill.h"
#include "platform/drawing/scoped_selection.h"
#include "truncation.h"

namespace quillo::display {

using namespace platform::drawing;

namespace {

// A closed outline one pixel outside the bar's right and bottom edges.
void frame(DeviceContext& dc, const Rect& bar) {
  dc.moveTo({bar.right, bar.top});
  dc.lineTo({bar.right, bar.bottom});
  dc.lineTo({bar.left, bar.bottom});
  dc.lineTo({bar.left, bar.top});
  dc.lineTo({bar.right, bar.top});
}

}  // namespace

void layOutMeter(const Rect& bounds, MeterBars& bars) {
  const int32_t w = bounds.width();
  const int32_t u = bounds.height() / 6;
  const int32_t xb = 4 * u + 5;
  const int32_t xr = truncated(bounds.left - 5.0 + 0.98 * w);
  if (xr <= xb) return;
  bars.progress = {xb, u, xr, 2 * u};
  bars.level = {xb, 3 * u, xr, 4 * u};
}

void paintMeterBackground(DeviceContext& dc, const Rect& bounds, const Palette& palette) {
  ScopedBrush brush(dc, Brush{palette.panel});
  dc.rectangle(bounds);
}

void paintMeterLive(DeviceContext& dc, const MeterBars& bars, const MeterSettings& settings,
                    float progress, float level, const Palette& palette) {
  paintBarFill(dc, bars.progress, progress, settings.progressColor);
  paintBarFill(dc, bars.level, level, settings.volumeColor);

  ScopedFont font(dc, Font::create({"Arial", bars.progress.height(), 400, false, FontFamily::Swiss}));
  dc.setTextColor(palette.scale);
  dc.setBkColor(palette.panel);
  dc.setTextAlign(TextAlign::LeftBaseline);
  const PanelText& progressLabel = settings.progressLabel;
  const PanelText& volumeLabel = settings.volumeLabel;
  dc.textOut({5, bars.progress.bottom - 2}, progressLabel.bytes, progressLabel.codePage);
  dc.textOut({5, bars.level.bottom - 2}, volumeLabel.bytes, volumeLabel.codePage);
  paintBarPercentage(dc, bars.progress, progress);
  paintBarPercentage(dc, bars.level, level);
  {
    ScopedPen pen(dc, Pen{palette.frame});
    frame(dc, bars.progress);
    frame(dc, bars.level);
  }
  paintBestRangeMark(dc, bars.level, settings.bestRange, settings.bestRangeLabel,
                     settings.volumeColor);
}

}  // namespace quillo::display
