// Waveform mode as painted by the panel: background geometry, trace,
// marker and scale labels.
#include <gtest/gtest.h>

#include <cmath>

#include "display/panel_snapshot.h"
#include "display/waveform_view.h"
#include "panel_states.h"
#include "pixel_probe.h"

namespace quillo::display {
namespace {

using namespace testing;
using platform::drawing::CodePage;

const Palette kPalette;

void loadWindow(DisplayPanel& panel, const std::vector<int16_t>& samples, bool marker,
                int32_t markerPosition = 0) {
  panel.store().reset();
  panel.store().append(samples.data(), static_cast<int32_t>(samples.size()));
  panel.store().setMarker(marker, markerPosition);
}

struct SizeCase {
  int32_t width, height;
};

TEST(WaveformBackground, AreaStripGridAndZeroLineFollowTheSize) {
  for (const SizeCase s : {SizeCase{400, 200}, SizeCase{263, 117}, SizeCase{160, 60}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    PanelUnderTest t;
    const auto picture = renderPanel(t.panel, s.width, s.height);
    const int32_t ar = s.width - 40;
    const int32_t mid = s.height / 2;
    const int32_t sp = s.height / 5;
    EXPECT_EQ(t.panel.waveformArea(), (Rect{0, 0, ar, s.height}));
    // The zero line over the whole area width, nothing of it in the strip.
    EXPECT_TRUE(allPixels(*picture, {0, mid, ar, mid + 1}, kPalette.centreLine));
    // Grid rows at ±1 and ±2 spacings, grid columns every spacing up to ar.
    for (const int32_t y : {mid - 2 * sp, mid - sp, mid + sp, mid + 2 * sp})
      EXPECT_TRUE(allPixels(*picture, {1, y, ar, y + 1}, kPalette.grid)) << "row " << y;
    for (int32_t x = sp; x <= ar; x += sp)
      EXPECT_TRUE(allPixels(*picture, {x, 1, x + 1, mid - 2 * sp}, kPalette.grid)) << "col " << x;
    // Between grid lines the area is black.
    EXPECT_EQ(picture->pixel(sp / 2, mid + sp / 2), kPalette.waveformBackground);
    // The scale ticks, 5 pixels long, at the grid rows and the zero line.
    for (const int32_t y : {mid - 2 * sp, mid - sp, mid, mid + sp, mid + 2 * sp}) {
      EXPECT_TRUE(allPixels(*picture, {ar + 1, y, ar + 5, y + 1}, kPalette.scale)) << "tick " << y;
      EXPECT_EQ(picture->pixel(ar + 5, y), kPalette.strip);
    }
    // No trace and no marker on a new control.
    EXPECT_EQ(countPixels(*picture, {0, 0, s.width, s.height}, kPalette.trace), 0);
    EXPECT_EQ(countPixels(*picture, {0, 0, s.width, s.height}, kMarkerColor), 0);
  }
}

TEST(WaveformBackground, StripIsOutlinedAndSeparatedAt400x200) {
  PanelUnderTest t;
  const auto picture = renderPanel(t.panel, 400, 200);
  // The separator shows between the grid rows where no vertical grid line
  // covers it; 360 is a multiple of the spacing 40, so the last grid column
  // lies on it.
  EXPECT_TRUE(allPixels(*picture, {360, 0, 361, 200}, kPalette.grid));
  const auto other = renderPanel(t.panel, 410, 200);  // 370 is no multiple of 40
  EXPECT_TRUE(allPixels(*other, {370, 0, 371, 200}, kPalette.scale));
  EXPECT_TRUE(allPixels(*picture, {361, 0, 400, 1}, rgb(0, 0, 0)));      // outline, top
  EXPECT_TRUE(allPixels(*picture, {361, 199, 400, 200}, rgb(0, 0, 0)));  // outline, bottom
  EXPECT_TRUE(allPixels(*picture, {361, 30, 365, 55}, kPalette.strip));
}

struct LabelCase {
  double zoom;
  const char* labels[5];  // top to bottom
};

TEST(WaveformLabels, FollowTheZoomBesideTheTicks) {
  const LabelCase cases[] = {
      {1, {"20000", "10000", "0", "-10000", "-20000"}},
      {2, {"10000", "5000", "0", "-5000", "-10000"}},
      {3, {"6666", "3333", "0", "-3333", "-6666"}},
  };
  for (const LabelCase& lc : cases) {
    SCOPED_TRACE("zoom " + std::to_string(lc.zoom));
    PanelUnderTest t;
    t.panel.SetZoom(lc.zoom);
    const auto picture = renderPanel(t.panel, 400, 200);
    // Cell height 12: the zero label's baseline is mid + 3, the others 40 apart.
    const int32_t baselines[] = {23, 63, 103, 143, 183};
    for (int k = 0; k < 5; ++k) {
      const Rect band{366, baselines[k] - 12, 400, baselines[k] + 3};
      const auto expected = drawTextAlone(kScaleFont, {lc.labels[k]}, {366, baselines[k]},
                                          kPalette.scale, kPalette.strip, {400, 200});
      const auto want = inkBox(*expected, band, kPalette.scale);
      const auto got = inkBox(*picture, band, kPalette.scale);
      ASSERT_TRUE(got.has_value()) << lc.labels[k];
      EXPECT_EQ(*got, *want) << lc.labels[k];
      EXPECT_EQ(got->bottom, baselines[k]) << lc.labels[k];  // digits stand on the baseline
    }
  }
}

TEST(WaveformTrace, EveryTenthSampleStretchedToTheAreaAndScaledByTheZoom) {
  // 1000 samples: 500 at zero, then 500 at 10000. xs = 360 / 1000.
  std::vector<int16_t> samples(1000, 0);
  std::fill(samples.begin() + 500, samples.end(), int16_t{10000});
  for (const auto& [zoom, row] : {std::pair{1.0, 60}, std::pair{2.0, 20}}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    PanelUnderTest t;
    t.panel.SetZoom(zoom);
    loadWindow(t.panel, samples, false);
    const auto picture = renderPanel(t.panel, 400, 200);
    EXPECT_TRUE(allPixels(*picture, {0, 100, 177, 101}, kPalette.trace));  // to x(490) = 176
    EXPECT_TRUE(allPixels(*picture, {181, row, 356, row + 1}, kPalette.trace));  // up to x(990)
    const auto box = inkBox(*picture, {0, 0, 400, 200}, kPalette.trace);
    EXPECT_EQ(*box, (Rect{0, row, 356, 101}));
  }
}

TEST(WaveformTrace, SamplesBeyondTheAreaAreClippedToItsEdge) {
  PanelUnderTest t;
  t.panel.SetZoom(3);
  loadWindow(t.panel, std::vector<int16_t>(2000, 30000), false);
  const auto picture = renderPanel(t.panel, 400, 200);
  EXPECT_TRUE(allPixels(*picture, {1, 0, 355, 1}, kPalette.trace));
  EXPECT_TRUE(allPixels(*picture, {0, 1, 1, 101}, kPalette.trace));  // the first rise from (al, mid)
  EXPECT_EQ(countPixels(*picture, {1, 1, 400, 200}, kPalette.trace), 0);
  EXPECT_EQ(countPixels(*picture, {360, 0, 400, 200}, kPalette.trace), 0);
}

TEST(WaveformMarker, YellowLineAtThePositionOnTheTraceScale) {
  PanelUnderTest t;
  loadWindow(t.panel, std::vector<int16_t>(1000, 0), true, 500);
  auto picture = renderPanel(t.panel, 400, 200);
  EXPECT_TRUE(allPixels(*picture, {180, 0, 181, 200}, kMarkerColor));  // 500 · 0.36
  EXPECT_EQ(countPixels(*picture, {0, 0, 400, 200}, kMarkerColor), 200);

  // A window of one sample: no trace, the marker at the area's right edge.
  loadWindow(t.panel, {1234}, true, 1);
  picture = renderPanel(t.panel, 400, 200);
  EXPECT_EQ(countPixels(*picture, {0, 0, 400, 200}, kPalette.trace), 0);
  EXPECT_TRUE(allPixels(*picture, {360, 0, 361, 200}, kMarkerColor));

  // Longer than the window: the marker lies right of the area, off this picture.
  const auto full = speechLikeSamples(audio::SampleStore::kWindowLength + 40000);
  recordBlocks(t.panel, full);
  picture = renderPanel(t.panel, 400, 200);
  EXPECT_EQ(countPixels(*picture, {0, 0, 400, 200}, kMarkerColor), 0);
  EXPECT_GT(countPixels(*picture, {0, 0, 360, 200}, kPalette.trace), 360);
}

TEST(WaveformZoom, OnlyPositiveValuesAreTakenAndEveryCallRepaints) {
  PanelUnderTest t;
  EXPECT_EQ(t.panel.GetZoom(), 1.0);
  t.panel.SetZoom(2.5);
  EXPECT_EQ(t.panel.GetZoom(), 2.5);
  for (const double rejected : {0.0, -1.0, std::nan("")}) {
    t.panel.SetZoom(rejected);
    EXPECT_EQ(t.panel.GetZoom(), 2.5);
  }
  EXPECT_EQ(t.invalidations, 4);
}

TEST(WaveformZoom, ExtremeZoomsPaintWithoutOverflow) {
  for (const double zoom : {1e-12, 1e12}) {
    PanelUnderTest t;
    t.panel.SetZoom(zoom);
    loadWindow(t.panel, speechLikeSamples(5000), true, 5000);
    const auto picture = renderPanel(t.panel, 400, 200);
    EXPECT_TRUE(inkBox(*picture, {366, 0, 400, 200}, kPalette.scale).has_value());
  }
}

}  // namespace
}  // namespace quillo::display
