/*
 * Draws waveform mode in two layers that share one geometry. The background paints the area, the
 * scale strip, the grid and the zero line; the live layer adds the trace, the marker and the
 * amplitude numbers. Both layers take the zero line and spacing from gridOf, so numbers and ticks
 * line up as long as the live layer gets the area that waveformAreaFor returns for the same
 * bounds.
 */
#include "waveform_view.h"

#include <cstdio>

#include "platform/drawing/scoped_selection.h"
#include "truncation.h"

namespace quillo::display {

using namespace platform::drawing;

namespace {

// Every tenth sample of the recent window is a point of the trace.
constexpr int32_t kTraceStep = 10;
// A sample of this magnitude spans the area's full height at zoom 1.
constexpr double kFullScaleSpan = 50000.0;

struct Grid {
  int32_t mid;  // the zero line
  int32_t sp;   // the grid spacing
};

// A height of 200 gives mid = top + 100 and sp = 40, so the two lines on each side lie 40 and 80
// pixels from zero. Heights not divisible by 5 round the spacing down.
Grid gridOf(const Rect& area) {
  return {area.top + (area.bottom - area.top) / 2, (area.bottom - area.top) / 5};
}

void line(DeviceContext& dc, Point from, Point to) {
  dc.moveTo(from);
  dc.lineTo(to);
}

void paintTrace(DeviceContext& dc, const Rect& area, const audio::SampleStore& store, double xs,
                double ys, int32_t mid, ColorRef color) {
  const auto [older, newer] = store.recentWindow();
  const int32_t count = store.recentLength();
  const int32_t n = std::min(audio::SampleStore::kWindowLength, count);
  const auto olderCount = static_cast<int32_t>(older.size());
  ScopedPen pen(dc, Pen{color});
  // The pen starts on the zero line at the left edge, so the first segment rises or falls straight
  // to sample 0.
  dc.moveTo({area.left, mid});
  // The last recent sample is never a point, so a single sample draws no segment.
  for (int32_t i = 0; i < n && i < count - 1; i += kTraceStep) {
    // The window comes in two pieces; i runs across both as if they were joined, older samples
    // first.
    const int16_t s = i < olderCount ? older[i] : newer[i - olderCount];
    const int32_t x = area.left + truncated(i * xs);
    // In 64 bits so that an extreme zoom clips instead of overflowing.
    int64_t y = int64_t{mid} - truncated(s * ys);
    // Positive samples go up, as y grows downwards. With mid 100 and ys 0.004 a sample of 10000
    // lands at y = 60; points outside the area are held at its edge.
    if (y < area.top) y = area.top;
    if (y > area.bottom) y = area.bottom;
    dc.lineTo({x, static_cast<int32_t>(y)});
  }
}

void drawNumber(DeviceContext& dc, Point at, int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign, plus the NUL.
  char text[24];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  dc.textOut(at, text, CodePage::Ansi);
}

void paintLabels(DeviceContext& dc, const Rect& area, double zoom, const Palette& palette) {
  const Grid g = gridOf(area);
  ScopedFont font(dc, Font::create({"Arial", 12, 400, false, FontFamily::Swiss}));
  const int32_t hc = dc.textMetrics().height;
  dc.setTextColor(palette.scale);
  dc.setBkColor(palette.strip);
  dc.setTextAlign(TextAlign::LeftBaseline);
  // One grid spacing is a fifth of the height and full scale is 50000, so a line stands for 10000
  // at zoom 1 and 5000 at zoom 2. The 64-bit type keeps k * step from overflowing when the step
  // has saturated.
  const int64_t step = truncated(10000.0 / zoom);
  // Text is placed by its baseline, so a quarter of the text height moves the digits down to sit
  // roughly centred on their line.
  const int32_t yb = g.mid + hc / 4;
  const int32_t x = area.right + 6;
  for (int64_t k = 1; k <= 2; ++k) {
    const auto offset = static_cast<int32_t>(k * g.sp);
    drawNumber(dc, {x, yb + offset}, -k * step);
    drawNumber(dc, {x, yb - offset}, k * step);
  }
  dc.textOut({x, yb}, "0", CodePage::Ansi);
}

}  // namespace

Rect waveformAreaFor(const Rect& bounds) {
  return {bounds.left, bounds.top, bounds.right - kScaleStripWidth, bounds.bottom};
}

void paintWaveformBackground(DeviceContext& dc, const Rect& bounds, const Palette& palette) {
  const Rect a = waveformAreaFor(bounds);
  const Grid g = gridOf(a);
  {
    ScopedBrush brush(dc, Brush{palette.waveformBackground});
    dc.rectangle(a);
  }
  {
    ScopedBrush brush(dc, Brush{palette.strip});
    dc.rectangle({a.right, a.top, bounds.right, bounds.bottom});
  }
  {
    ScopedPen pen(dc, Pen{palette.scale});
    line(dc, {a.right, a.top}, {a.right, a.bottom});
  }
  // Each pass draws one pair of lines at equal distance from zero, with 5-pixel ticks running into
  // the strip.
  for (int32_t k = 1; k <= 2; ++k) {
    const int32_t below = g.mid + k * g.sp;
    const int32_t above = g.mid - k * g.sp;
    {
      ScopedPen pen(dc, Pen{palette.grid});
      line(dc, {a.left, below}, {a.right, below});
      line(dc, {a.left, above}, {a.right, above});
    }
    ScopedPen pen(dc, Pen{palette.scale});
    line(dc, {a.right, below}, {a.right + 5, below});
    line(dc, {a.right, above}, {a.right + 5, above});
  }
  {
    ScopedPen pen(dc, Pen{palette.scale});
    line(dc, {a.right, g.mid}, {a.right + 5, g.mid});
  }
  // An area less than 5 pixels high has spacing 0, which would divide by zero below. The vertical
  // lines use the same spacing, so the cells are square.
  if (g.sp > 0) {
    ScopedPen pen(dc, Pen{palette.grid});
    for (int32_t i = 1; i <= (a.right - a.left) / g.sp; ++i)
      line(dc, {a.left + i * g.sp, a.top}, {a.left + i * g.sp, a.bottom});
  }
  // Drawn last so the zero line stays unbroken where the vertical grid lines cross it.
  ScopedPen pen(dc, Pen{palette.centreLine});
  line(dc, {a.left, g.mid}, {a.right, g.mid});
}

void paintWaveformLive(DeviceContext& dc, const Rect& area, const audio::SampleStore& store,
                       double zoom, const Palette& palette) {
  const Grid g = gridOf(area);
  // Must match the count paintTrace works out for itself, as xs spreads exactly n samples over the
  // width. With no samples the division is skipped and only the labels are drawn.
  const int32_t n = std::min(audio::SampleStore::kWindowLength, store.recentLength());
  if (n > 0) {
    const double xs = static_cast<double>(area.right - area.left) / n;
    const double ys = ((area.bottom - area.top) / kFullScaleSpan) * zoom;
    paintTrace(dc, area, store, xs, ys, g.mid, palette.trace);
    if (store.markerOn()) {
      // The position is scaled like a sample index, so 600 of 1200 samples falls at half the
      // width.
      const int32_t x = area.left + truncated(store.markerPosition() * xs);
      ScopedPen pen(dc, Pen{kMarkerColor});
      line(dc, {x, area.top}, {x, area.bottom});
    }
  }
  paintLabels(dc, area, zoom, palette);
}

}  // namespace quillo::display
