// Meter mode as painted by the panel: bar layout, fills, labels,
// percentages, frames and the best-range mark, and the host methods behind them.
#include <gtest/gtest.h>

#include "display/panel_snapshot.h"
#include "panel_states.h"
#include "pixel_probe.h"

namespace quillo::display {
namespace {

using namespace testing;
using platform::drawing::CodePage;

const Palette kPalette;
constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr ColorRef kWhite = rgb(255, 255, 255);
// The fill colours expected until SetProgressColor or SetVolumeColor is called: green for the
// progress bar, blue for the level bar. The best-range label is blue too, so a search for level
// ink has to stay clear of the rows below the bar.
constexpr ColorRef kGreen = rgb(0, 255, 0);
constexpr ColorRef kBlue = rgb(0, 0, 255);

// DisplayWav(0) puts the panel in meter mode and requests one repaint, so in these tests a count
// of 1 means that nothing later asked for another.
struct MeterPanel : PanelUnderTest {
  MeterPanel() { panel.DisplayWav(0); }
  // Writes to the store directly, past the panel's own methods, so it adds nothing to the
  // invalidation count.
  void show(float level, float progress) { panel.store().setLevelAndProgress(level, progress); }
};

struct LayoutCase {
  int32_t width, height;
  Rect progress, level;
};

TEST(MeterLayout, BarsInRowsUTo2UAnd3UTo4UFromX4UPlus5) {
  // U is a sixth of the height, truncated: 200 / 6 = 33 gives rows 33 to 66 and 99 to 132, and the
  // left edge 4 · 33 + 5 = 137. Right and bottom are exclusive.
  const LayoutCase cases[] = {
      {400, 200, {137, 33, 387, 66}, {137, 99, 387, 132}},
      {200, 120, {85, 20, 191, 40}, {85, 60, 191, 80}},
      {100, 60, {45, 10, 93, 20}, {45, 30, 93, 40}},
  };
  for (const LayoutCase& lc : cases) {
    MeterPanel m;
    // The bars are worked out while painting, so the picture has to be rendered before meterBars()
    // is read.
    const auto picture = renderPanel(m.panel, lc.width, lc.height);
    EXPECT_EQ(m.panel.meterBars().progress, lc.progress) << lc.width;
    EXPECT_EQ(m.panel.meterBars().level, lc.level) << lc.width;
    // The frames: one pixel beyond the bar's right and bottom edges.
    for (const Rect& bar : {lc.progress, lc.level}) {
      EXPECT_TRUE(allPixels(*picture, {bar.left, bar.top, bar.right + 1, bar.top + 1}, kBlack));
      EXPECT_TRUE(allPixels(*picture, {bar.left, bar.bottom, bar.right + 1, bar.bottom + 1}, kBlack));
      EXPECT_TRUE(allPixels(*picture, {bar.right, bar.top, bar.right + 1, bar.bottom + 1}, kBlack));
      EXPECT_TRUE(allPixels(*picture, {bar.left, bar.top, bar.left + 1, bar.bottom + 1}, kBlack));
    }
    // The panel: white inside a black outline over the whole bounds.
    EXPECT_TRUE(allPixels(*picture, {0, 0, lc.width, 1}, kBlack));
    EXPECT_TRUE(allPixels(*picture, {lc.width - 1, 0, lc.width, lc.height}, kBlack));
    // These columns lie right of both frames, e.g. 96 to 98 at width 100, where the frame ends at
    // column 93, so only the panel's own white may show.
    EXPECT_TRUE(allPixels(*picture, {lc.width - 4, 2, lc.width - 1, lc.height - 1}, kWhite));
  }
}

TEST(MeterLayout, TooNarrowKeepsTheLastBarsOrNone) {
  // Without an earlier paint that had room for bars, both rectangles stay empty.
  MeterPanel never;
  renderPanel(never.panel, 30, 60);  // xr = 24 <= xb = 45
  EXPECT_EQ(never.panel.meterBars().progress, (Rect{}));
  EXPECT_EQ(never.panel.meterBars().level, (Rect{}));

  // The second, narrow paint must leave the rectangles of the 400 x 200 paint as they were,
  // although they no longer fit the picture.
  MeterPanel wider;
  renderPanel(wider.panel, 400, 200);
  renderPanel(wider.panel, 30, 60);
  EXPECT_EQ(wider.panel.meterBars().progress, (Rect{137, 33, 387, 66}));
  EXPECT_EQ(wider.panel.meterBars().level, (Rect{137, 99, 387, 132}));
}

TEST(MeterFill, BothBarsFillFromTheLeftInProportion) {
  MeterPanel m;
  // The bars are 250 pixels wide: progress 0.5 gives 125, level 0.25 gives 62.5, truncated to 62.
  // The outline takes a pixel on each side, so the coloured inside runs from 138 up to, not
  // including, 137 + 125 − 1 = 261 and 137 + 62 − 1 = 198.
  m.show(0.25f, 0.5f);
  const auto picture = renderPanel(m.panel, 400, 200);
  // Progress: (137, 33, 137 + 125, 66) outlined in black, green inside.
  EXPECT_EQ(*inkBox(*picture, {100, 20, 400, 80}, kGreen), (Rect{138, 34, 261, 65}));
  EXPECT_TRUE(allPixels(*picture, {261, 33, 262, 66}, kBlack));
  // Level: (137, 99, 137 + 62, 132).
  EXPECT_EQ(*inkBox(*picture, {100, 90, 400, 140}, kBlue), (Rect{138, 100, 198, 131}));
  EXPECT_TRUE(allPixels(*picture, {198, 99, 199, 132}, kBlack));
  EXPECT_EQ(picture->pixel(220, 110), kWhite);  // right of the fill: the panel shows
}

TEST(MeterFill, FullAndEmptyBars) {
  MeterPanel m;
  m.show(1.0f, 0.0f);
  const auto picture = renderPanel(m.panel, 400, 200);
  // The region stops at row 140 to leave out the best-range label, which is painted lower down in
  // the same blue. A full bar ends at 387, so its inside ends at 386.
  EXPECT_EQ(*inkBox(*picture, {100, 90, 400, 140}, kBlue), (Rect{138, 100, 386, 131}));
  // At progress 0 not even a one-pixel sliver of fill may appear.
  EXPECT_EQ(countPixels(*picture, {0, 0, 400, 200}, kGreen), 0);
}

struct PercentCase {
  float fraction;
  const char* text;
};

TEST(MeterPercentage, TruncatedAndDrawnFromTheBarsMiddle) {
  // 0.369, 0.4999 and 0.999 would each come out one higher if the percentage were rounded instead
  // of truncated.
  const PercentCase cases[] = {{0.369f, "36%"}, {0.4999f, "49%"}, {0.37f, "37%"},
                               {1.0f, "100%"},  {0.0f, "0%"},     {0.999f, "99%"}};
  for (const PercentCase& pc : cases) {
    MeterPanel m;
    m.show(pc.fraction, pc.fraction);
    const auto picture = renderPanel(m.panel, 400, 200);
    // At ((137 + 387) / 2, bottom − 2) in the 33-pixel meter font.
    for (const int32_t bottom : {66, 132}) {
      // The cell stops short of the frame's right column 387 and its bottom row, but includes its
      // top row. The comparison therefore needs a scale colour that differs from the frame's
      // black.
      const Rect cell{262, bottom - 40, 387, bottom};
      const auto expected = drawTextAlone(meterFont(33), {pc.text}, {262, bottom - 2},
                                          kPalette.scale, kPalette.panel, {400, 200});
      EXPECT_EQ(inkBox(*picture, cell, kPalette.scale), inkBox(*expected, cell, kPalette.scale))
          << pc.text;
      EXPECT_EQ(countPixels(*picture, cell, kPalette.scale),
                countPixels(*expected, cell, kPalette.scale))
          << pc.text;
    }
  }
}

TEST(MeterLabels, DefaultChineseLabelsAndHostTextsAtX5) {
  MeterPanel m;
  auto picture = renderPanel(m.panel, 400, 200);
  const struct {
    TextRun text;
    int32_t baseline;
  } defaults[] = {{{kProgressLabelGbk, CodePage::Gbk}, 64}, {{kVolumeLabelGbk, CodePage::Gbk}, 130}};
  for (const auto& d : defaults) {
    // Only the columns left of the bar, which starts at 137, so the percentage, also in the scale
    // colour, stays out of the box.
    const Rect band{0, d.baseline - 30, 137, d.baseline + 2};
    const auto expected =
        drawTextAlone(meterFont(33), d.text, {5, d.baseline}, kPalette.scale, kPalette.panel, {400, 200});
    const auto box = inkBox(*picture, band, kPalette.scale);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box, inkBox(*expected, band, kPalette.scale));
    EXPECT_GE(box->left, 5);
    EXPECT_GT(box->width(), 100);  // four wide characters, not boxes of a Latin face
  }

  m.panel.SetProgressString("Take", "Level", "aim");
  // SetProgressString stores the texts without requesting a repaint; they show at the next paint,
  // here the explicit one below.
  EXPECT_EQ(m.invalidations, 1);  // only the DisplayWav of the fixture
  picture = renderPanel(m.panel, 400, 200);
  const Rect progressBand{0, 34, 137, 66};
  const auto expected =
      drawTextAlone(meterFont(33), {"Take"}, {5, 64}, kPalette.scale, kPalette.panel, {400, 200});
  EXPECT_EQ(inkBox(*picture, progressBand, kPalette.scale), inkBox(*expected, progressBand, kPalette.scale));
  EXPECT_EQ(m.panel.meterSettings().volumeLabel.bytes, "Level");
  EXPECT_EQ(m.panel.meterSettings().bestRangeLabel.bytes, "aim");
}

TEST(MeterBestRange, DefaultTicksDimensionLinesAndLabel) {
  // The tick offsets are 5 % and 75 % of the width 250, truncated: 12 and 187, added to the bar's
  // left edge 137. The gap g on each side of the label is (324 − 149 − 105) / 2 = 35.
  MeterPanel m;
  const auto picture = renderPanel(m.panel, 400, 200);
  // w = 250, h = 33: xl = 149, xh = 324; ticks on rows 148..180; tw = 105, g = 35.
  EXPECT_TRUE(allPixels(*picture, {149, 148, 150, 181}, kBlack));
  EXPECT_TRUE(allPixels(*picture, {324, 148, 325, 181}, kBlack));
  EXPECT_EQ(picture->pixel(149, 181), kWhite);
  EXPECT_EQ(picture->pixel(149, 147), kWhite);
  EXPECT_TRUE(allPixels(*picture, {149, 165, 184, 166}, kBlack));
  // The right one from xh − g = 289; the label's opaque cell, wider than
  // estimated, covers its start.
  EXPECT_TRUE(allPixels(*picture, {320, 165, 324, 166}, kBlack));
  EXPECT_EQ(picture->pixel(184, 165), kWhite);
  // The label in the volume colour from x = xl + g + 1, baseline y2 − 2 = 179.
  const auto label = inkBox(*picture, {150, 140, 324, 200}, kBlue);
  ASSERT_TRUE(label.has_value());
  EXPECT_GE(label->left, 185);
  EXPECT_LE(label->bottom, 179 + 8);
}

TEST(MeterBestRange, LabelOnlyWhenItsEstimatedWidthFits) {
  MeterPanel m;
  // The ticks are at 137 + 50 and 137 + 200. The estimate fits 0.4 of the 33-pixel font height per
  // byte: 2 · 13.2 = 26. That leaves (150 − 26) / 2 = 62 for each dimension line, so the left one
  // ends before 187 + 62 = 249.
  m.panel.SetVolumSpan(20, 80, "ok");  // xl = 187, xh = 337, tw = 26, g = 62
  auto picture = renderPanel(m.panel, 400, 200);
  EXPECT_TRUE(allPixels(*picture, {187, 148, 188, 181}, kBlack));
  EXPECT_TRUE(allPixels(*picture, {337, 148, 338, 181}, kBlack));
  EXPECT_TRUE(allPixels(*picture, {187, 165, 249, 166}, kBlack));
  EXPECT_TRUE(allPixels(*picture, {290, 165, 337, 166}, kBlack));  // from 275, partly under the label
  const auto label = inkBox(*picture, {188, 140, 337, 200}, kBlue);
  ASSERT_TRUE(label.has_value());
  EXPECT_GE(label->left, 250);

  m.panel.SetVolumSpan(20, 80, std::string(12, 'x'));  // tw = 158 >= 150: ticks only
  picture = renderPanel(m.panel, 400, 200);
  EXPECT_TRUE(allPixels(*picture, {187, 148, 188, 181}, kBlack));
  // With too long a label the dimension lines go as well as the text: everything between the ticks
  // stays white. Row 199 is left out because the panel's outline runs there.
  EXPECT_TRUE(allPixels(*picture, {188, 160, 337, 199}, kWhite));
}

TEST(MeterBestRange, RejectedRangesKeepTheRangeButTakeTheLabel) {
  // Equal bounds, reversed bounds, a low bound under 0 and a high bound over 100.
  const std::pair<int16_t, int16_t> rejected[] = {{50, 50}, {80, 20}, {-1, 50}, {10, 101}};
  for (const auto& [low, up] : rejected) {
    MeterPanel m;
    // Sets a valid range first, so that keeping it can be told from falling back to the default
    // range.
    m.panel.SetVolumSpan(10, 60, "first");
    m.panel.SetVolumSpan(low, up, "second");
    EXPECT_EQ(m.panel.meterSettings().bestRange.low, 10);
    EXPECT_EQ(m.panel.meterSettings().bestRange.high, 60);
    EXPECT_EQ(m.panel.meterSettings().bestRangeLabel.bytes, "second");
  }
  MeterPanel m;
  // Both limits are inclusive, and an empty label is accepted. The call requests no repaint.
  m.panel.SetVolumSpan(0, 100, "");
  EXPECT_EQ(m.panel.meterSettings().bestRange.low, 0);
  EXPECT_EQ(m.panel.meterSettings().bestRange.high, 100);
  EXPECT_EQ(m.invalidations, 1);
}

TEST(MeterColours, TheLowEightBitsOfEachComponent) {
  MeterPanel m;
  // Worked out: 300 − 256 = 44, −1 becomes 255, 256 becomes 0 and 513 − 512 = 1.
  m.panel.SetVolumeColor(300, 0, 0);
  m.panel.SetProgressColor(-1, 256, 513);
  // Half-filled bars reach column 261, so the probes at column 150 hit the fill and stay left of
  // the percentage, which starts at 262.
  m.show(0.5f, 0.5f);
  const auto picture = renderPanel(m.panel, 400, 200);
  EXPECT_EQ(picture->pixel(150, 110), rgb(44, 0, 0));
  EXPECT_EQ(picture->pixel(150, 45), rgb(255, 0, 1));
  // The best-range label takes the volume colour too.
  EXPECT_TRUE(inkBox(*picture, {150, 150, 324, 200}, rgb(44, 0, 0)).has_value());
  EXPECT_EQ(m.invalidations, 1);
}

TEST(MeterReset, EmptiesBothBarsAndRepaints) {
  MeterPanel m;
  m.show(0.8f, 0.6f);
  m.panel.resetProgressBar();
  EXPECT_EQ(m.panel.store().level(), 0.0f);
  EXPECT_EQ(m.panel.store().progress(), 0.0f);
  // One request from the fixture and one from resetProgressBar; show() makes none.
  EXPECT_EQ(m.invalidations, 2);
  const auto picture = renderPanel(m.panel, 400, 200);
  EXPECT_EQ(countPixels(*picture, {0, 0, 400, 200}, kGreen), 0);
  EXPECT_EQ(countPixels(*picture, {0, 0, 400, 200}, kBlue) > 0, true);  // the label only
  // The whole picture still holds the label's blue, so emptiness of the level bar is checked on
  // its inside alone.
  EXPECT_EQ(countPixels(*picture, {138, 100, 386, 131}, kBlue), 0);
}

TEST(MeterDuration, SecondsBetween2And609SetTheCapacity) {
  // Accepted durations give seconds · 16000 samples, so 5 gives 80000. The others leave 960000,
  // which is 60 seconds' worth. In 32 unsigned bits 4295000 seconds would wrap to 32704
  // milliseconds, which looks like an acceptable 32 seconds.
  const std::pair<int32_t, int32_t> cases[] = {
      {5, 80000}, {2, 32000}, {609, 9744000}, {1, 960000}, {610, 960000}, {0, 960000},
      {-5, 960000}, {4295000, 960000}};  // the last one's milliseconds overflow 32 bits
  for (const auto& [seconds, capacity] : cases) {
    MeterPanel m;
    m.panel.setProgressBarDuration(seconds);
    EXPECT_EQ(m.panel.store().capacity(), capacity) << seconds;
    EXPECT_EQ(m.invalidations, 1);
  }
}

TEST(MeterLive, LevelAndProgressFollowTheBlocks) {
  MeterPanel m;
  m.panel.setProgressBarDuration(5);  // 80000 samples
  const int16_t peaks[] = {3200, 16000, 32000, 8000};
  int32_t stored = 0;
  for (const int16_t peak : peaks) {
    // A single non-zero sample sets the level, so the bar has to follow the block's peak and not
    // its average.
    std::vector<int16_t> block(3200, 0);
    block[100] = peak;
    recordBlocks(m.panel, block);
    // Progress adds up over the blocks, 10 pixels for each 3200 of 80000 samples, while the level
    // follows the latest block alone: after 32000 the peak of 8000 brings it back from 250 to 62
    // pixels.
    stored += 3200;
    const auto picture = renderPanel(m.panel, 400, 200);
    // Computed in float and truncated by the cast, as a fill's width is; the − 1 below takes off
    // the outline's right column.
    const int32_t levelRight = 137 + static_cast<int32_t>(250 * (peak / 32000.0f));
    const int32_t progressRight = 137 + static_cast<int32_t>(250 * (stored / 80000.0f));
    EXPECT_EQ(inkBox(*picture, {100, 90, 400, 140}, kBlue)->right, levelRight - 1) << peak;
    EXPECT_EQ(inkBox(*picture, {100, 20, 400, 80}, kGreen)->right, progressRight - 1) << peak;
  }
}

}  // namespace
}  // namespace quillo::display
