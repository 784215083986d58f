// The drawing service's pixel rules on memory contexts.
#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "pixel_probe.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/scoped_selection.h"

namespace quillo::platform::drawing {
namespace {

using display::testing::allPixels;
using display::testing::inkBox;

constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kBlue = rgb(0, 0, 255);


TEST(DrawingRectangle, OutlinesWithThePenAndFillsWithTheBrushOverX1ToX2Minus1) {
  Canvas c(10, 10);
  ScopedPen pen(*c.dc, Pen{kRed});
  ScopedBrush brush(*c.dc, Brush{kBlue});
  c.dc->rectangle({2, 3, 7, 6});
  EXPECT_TRUE(allPixels(*c.bitmap, {2, 3, 7, 4}, kRed));  // top edge
  EXPECT_TRUE(allPixels(*c.bitmap, {2, 5, 7, 6}, kRed));  // bottom edge, row y2 - 1
  EXPECT_TRUE(allPixels(*c.bitmap, {2, 3, 3, 6}, kRed));
  EXPECT_TRUE(allPixels(*c.bitmap, {6, 3, 7, 6}, kRed));  // right edge, column x2 - 1
  EXPECT_TRUE(allPixels(*c.bitmap, {3, 4, 6, 5}, kBlue));
  EXPECT_EQ(c.pixelsOf(kRed).size() + c.pixelsOf(kBlue).size(), 15u);  // nothing beyond 5 x 3
}

TEST(DrawingRectangle, EmptyDrawsNothingAndReversedCornersAreOrdered) {
  Canvas c(10, 10);
  ScopedBrush brush(*c.dc, Brush{kBlue});
  c.dc->rectangle({4, 2, 4, 8});
  c.dc->rectangle({1, 5, 9, 5});
  EXPECT_TRUE(allPixels(*c.bitmap, {0, 0, 10, 10}, kWhite));
  c.dc->rectangle({7, 6, 2, 3});
  EXPECT_EQ(inkBox(*c.bitmap, {0, 0, 10, 10}, rgb(0, 0, 0)), (Rect{2, 3, 7, 6}));
}

TEST(DrawingRectangle, DefaultPenIsBlackAndDefaultBrushWhite) {
  Canvas c(6, 6);
  c.dc->rectangle({0, 0, 6, 6});
  EXPECT_TRUE(allPixels(*c.bitmap, {0, 0, 6, 1}, rgb(0, 0, 0)));
  EXPECT_TRUE(allPixels(*c.bitmap, {1, 1, 5, 5}, kWhite));
}

struct LineCase {
  Point from, to;
  std::set<std::pair<int32_t, int32_t>> pixels;
};

TEST(DrawingLine, StepsAsBresenhamAndLeavesOutTheEndPoint) {
  const LineCase cases[] = {
      {{1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {{5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
      {{3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
      {{3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{6, 1}, {1, 3}, {{6, 1}, {5, 1}, {4, 2}, {3, 2}, {2, 3}}},
      {{2, 2}, {2, 2}, {}},
  };
  for (const LineCase& lc : cases) {
    Canvas c(8, 8);
    ScopedPen pen(*c.dc, Pen{kRed});
    c.dc->moveTo(lc.from);
    c.dc->lineTo(lc.to);
    EXPECT_EQ(c.pixelsOf(kRed), lc.pixels)
        << "(" << lc.from.x << "," << lc.from.y << ")-(" << lc.to.x << "," << lc.to.y << ")";
  }
}

TEST(DrawingLine, ClippingKeepsThePixelsOfTheUnclippedLine) {
  // The same lines drawn into a large bitmap and, shifted, into a small one
  // that cuts them: the small one holds exactly the large one's pixels.
  const std::pair<Point, Point> lines[] = {
      {{-30, -7}, {45, 19}}, {{40, 3}, {-12, 17}}, {{5, -40}, {9, 50}},
      {{-100, 10}, {100, 11}}, {{13, 13}, {-3, -20}}, {{0, 25}, {25, 0}}};
  for (const auto& [from, to] : lines) {
    constexpr int32_t kShift = 120;
    Canvas large(260, 260);
    Canvas small(20, 20);
    for (Canvas* c : {&large, &small}) {
      ScopedPen pen(*c->dc, Pen{kRed});
      const int32_t s = c == &large ? kShift : 0;
      c->dc->moveTo({from.x + s, from.y + s});
      c->dc->lineTo({to.x + s, to.y + s});
    }
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 20; ++x)
        ASSERT_EQ(small.bitmap->pixel(x, y), large.bitmap->pixel(x + kShift, y + kShift))
            << "at " << x << "," << y;
  }
}

TEST(DrawingCoordinates, WindowOriginMapsLogicalToDevicePixels) {
  Canvas c(10, 10);
  c.dc->setWindowOrigin({20, 30});
  EXPECT_EQ(c.dc->logicalToDevice({21, 33}), (Point{1, 3}));
  EXPECT_EQ(c.dc->deviceToLogical({1, 3}), (Point{21, 33}));
  c.dc->setBkColor(kBlue);
  c.dc->fillSolid({21, 33, 23, 34});
  EXPECT_EQ(inkBox(*c.bitmap, {0, 0, 10, 10}, kBlue), (Rect{1, 3, 3, 4}));
}

TEST(DrawingCopy, BitBltCopiesABlockAndClipsAtBothBitmaps) {
  Canvas source(6, 6);
  {
    ScopedBrush brush(*source.dc, Brush{kBlue});
    ScopedPen pen(*source.dc, Pen{kBlue});
    source.dc->rectangle({0, 0, 6, 6});
  }
  Canvas target(8, 8);
  target.dc->bitBlt({5, -1}, 6, 6, *source.dc, {0, 0});
  EXPECT_EQ(inkBox(*target.bitmap, {0, 0, 8, 8}, kBlue), (Rect{5, 0, 8, 5}));
  Canvas other(8, 8);
  other.dc->bitBlt({0, 0}, 4, 4, *source.dc, {4, 4});
  EXPECT_EQ(inkBox(*other.bitmap, {0, 0, 8, 8}, kBlue), (Rect{0, 0, 2, 2}));
}

TEST(DrawingMemoryContext, SelectBitmapAnswersThePreviousOne) {
  auto dc = DeviceContext::createMemory();
  auto first = Bitmap::create(3, 3);
  auto stock = dc->selectBitmap(first);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->width(), 1);
  EXPECT_EQ(dc->selectBitmap(stock), first);
  EXPECT_EQ(Bitmap::create(-1, 5), nullptr);
  EXPECT_EQ(Bitmap::create(1 << 20, 1 << 20), nullptr);
}

TEST(DrawingText, FontHeightsMapAsGdiMapsThem) {
  // "Arial" is Liberation Sans (2048 units per em, Windows ascent 1854 and
  // descent 434). A cell height becomes the largest em size whose rounded
  // cell does not exceed it; an em height is the em size. Ascent and descent
  // are rounded each on its own, so a cell may come out a pixel short.
  struct Case {
    int32_t request, height, ascent, descent;
  };
  for (const Case c : {Case{12, 12, 10, 2}, Case{14, 14, 11, 3}, Case{20, 20, 16, 4},
                       Case{24, 23, 19, 4}, Case{33, 32, 26, 6}, Case{-24, 27, 22, 5},
                       Case{-60, 67, 54, 13}}) {
    const auto font = Font::create({"Arial", c.request, 400, false, FontFamily::Swiss});
    EXPECT_EQ(font->metrics().height, c.height) << c.request;
    EXPECT_EQ(font->metrics().ascent, c.ascent) << c.request;
    EXPECT_EQ(font->metrics().descent, c.descent) << c.request;
  }
}

TEST(DrawingText, CellIsAsWideAsGdiMeasuresTheText) {
  // GDI's widths of Liberation Sans glyphs (each design advance scaled in
  // 64ths of a pixel, then rounded), measured under Wine; the hinter's
  // advances differ by a pixel for some of them (T, k, v and l at 33).
  struct Case {
    int32_t height;
    const char* text;
    int32_t width;
  };
  for (const Case c : {Case{12, "Take", 7 + 6 + 6 + 6}, Case{33, "Take", 18 + 16 + 15 + 16},
                       Case{33, "Level", 16 + 16 + 15 + 16 + 6}, Case{12, "ok", 6 + 6}}) {
    Canvas canvas(200, 60);
    ScopedFont selected(*canvas.dc, Font::create({"Arial", c.height, 400, false, FontFamily::Swiss}));
    canvas.dc->setBkColor(kBlue);
    canvas.dc->textOut({10, 5}, c.text, CodePage::Ansi);
    const Rect cell = *inkBox(*canvas.bitmap, {0, 0, 200, 60}, kBlue);
    EXPECT_EQ(cell.width(), c.width) << c.text << " at " << c.height;
  }
}

TEST(DrawingText, CellIsOpaqueFromTheBaselineMinusAscentAndStartsAtX) {
  for (const TextAlign align : {TextAlign::LeftBaseline, TextAlign::LeftTop}) {
    Canvas c(120, 60);
    auto font = Font::create({"Arial", 20, 400, false, FontFamily::Swiss});
    ScopedFont selected(*c.dc, font);
    c.dc->setBkColor(kBlue);
    c.dc->setTextColor(kRed);
    c.dc->setTextAlign(align);
    c.dc->textOut({10, 30}, "H-0", CodePage::Ansi);
    const int32_t top = align == TextAlign::LeftBaseline ? 30 - font->metrics().ascent : 30;
    const Rect cell = *inkBox(*c.bitmap, {0, 0, 120, 60}, kBlue);
    EXPECT_EQ(cell.left, 10);
    EXPECT_EQ(cell.top, top);
    EXPECT_EQ(cell.bottom, top + 20);
    const Rect ink = *inkBox(*c.bitmap, {0, 0, 120, 60}, kRed);
    EXPECT_GE(ink.left, cell.left);
    EXPECT_LE(ink.right, cell.right);
    EXPECT_EQ(ink.bottom, top + font->metrics().ascent);  // "H" stands on the baseline
    // Only the two colours: no antialiased edges.
    EXPECT_EQ(display::testing::countPixels(*c.bitmap, cell, kBlue) +
                  display::testing::countPixels(*c.bitmap, cell, kRed),
              cell.width() * cell.height());
  }
}

TEST(DrawingText, GbkLabelsDrawRealChineseGlyphs) {
  // Each of the four characters alone: a missing glyph would draw the same
  // box for all of them.
  const char* characters[] = {"\xC2\xBC", "\xD2\xF4", "\xBD\xF8", "\xB6\xC8"};
  std::vector<std::shared_ptr<Bitmap>> pictures;
  for (const char* ch : characters) {
    pictures.push_back(display::testing::drawTextAlone(
        {"Arial", 24, 400, false, FontFamily::Swiss}, {ch, CodePage::Gbk}, {2, 22},
        rgb(0, 0, 0), kWhite, {30, 30}));
    EXPECT_GT(display::testing::countPixels(*pictures.back(), {0, 0, 30, 30}, rgb(0, 0, 0)), 20);
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      bool same = true;
      for (int32_t y = 0; y < 30 && same; ++y)
        for (int32_t x = 0; x < 30 && same; ++x)
          same = pictures[i]->pixel(x, y) == pictures[j]->pixel(x, y);
      EXPECT_FALSE(same) << "characters " << i << " and " << j << " look alike";
    }
}

TEST(DrawingText, InvalidBytesDrawReplacementsInsteadOfFailing) {
  Canvas c(100, 40);
  c.dc->setBkColor(kBlue);
  c.dc->setTextAlign(TextAlign::LeftBaseline);
  c.dc->textOut({5, 30}, "\xFF\xFE" "A\x81", CodePage::Gbk);
  c.dc->textOut({5, 30}, "\xC3(\xF0\x9F", CodePage::Ansi);
  EXPECT_TRUE(inkBox(*c.bitmap, {0, 0, 100, 40}, kBlue).has_value());
}


}  // namespace
}  // namespace quillo::platform::drawing
