// What only the cairo backend offers: printer contexts over PDF documents,
// and UTF-8 as the process code page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "canvas.h"
#include "display/display_panel.h"
#include "panel_states.h"
#include "pixel_probe.h"
#include "platform/drawing/scoped_selection.h"

namespace quillo::platform::drawing {
namespace {

// Draws through the cairo backend and judges the result in two ways. Text is compared pixel by
// pixel between two encodings of one character; PDF output goes to googletest's temporary folder
// and is judged by its header and size. A document is complete once finishDocument has run.
constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kBlue = rgb(0, 0, 255);

TEST(DrawingText, Utf8InTheProcessCodePageDrawsAsItsGbkBytes) {
  const FontSpec font{"Arial", 24, 400, false, FontFamily::Swiss};
  // The same character, given once as GBK bytes and once as UTF-8 through CodePage::Ansi, with
  // font, position and colours equal, so a differing pixel can only come from the decoding.
  const auto fromGbk = display::testing::drawTextAlone(font, {"\xC2\xBC", CodePage::Gbk}, {2, 22},
                                                       rgb(0, 0, 0), kWhite, {30, 30});
  const auto fromUtf8 = display::testing::drawTextAlone(font, {"\xE5\xBD\x95", CodePage::Ansi},
                                                        {2, 22}, rgb(0, 0, 0), kWhite, {30, 30});
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 30; ++x) ASSERT_EQ(fromUtf8->pixel(x, y), fromGbk->pixel(x, y));
}

TEST(DrawingPrinter, PdfDocumentIsWrittenAndFinishedContextsDrawNothing) {
  // The block below ends the context's life before the file is read back.
  const auto path = std::filesystem::path(::testing::TempDir()) / "drawing-printer.pdf";
  {
    auto dc = DeviceContext::createPdf(path.string(), 200, 100);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(dc->isPrinter());
    ScopedBrush brush(*dc, Brush{kBlue});
    dc->rectangle({10, 10, 60, 40});
    dc->moveTo({0, 0});
    dc->lineTo({50, 30});
    dc->textOut({5, 80}, "\xC2\xBC\xD2\xF4", CodePage::Gbk);
    // A bitmap from a memory context can be copied into the document too.
    Canvas picture(20, 20);
    dc->bitBlt({100, 10}, 20, 20, *picture.dc, {0, 0});
    dc->finishDocument();
    // Drawing after the document is finished must be harmless.
    dc->rectangle({0, 0, 5, 5});
    dc->textOut({5, 80}, "x", CodePage::Ansi);
  }
  std::ifstream file(path, std::ios::binary);
  std::string head(5, '\0');
  file.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(std::filesystem::file_size(path), 500u);
  // A file that cannot be opened gives a null context, so callers have to check.
  EXPECT_EQ(DeviceContext::createPdf("/nonexistent-folder/x.pdf", 10, 10), nullptr);
}

TEST(PanelPrinter, DrawsStraightOntoAPdfDocument) {
  using namespace display::testing;
  const auto path = std::filesystem::path(::testing::TempDir()) / "panel-printer.pdf";
  // Both modes write to the same path, the second replacing the first.
  for (const bool waveform : {true, false}) {
    PanelUnderTest t;
    t.panel.DisplayWav(waveform);
    recordBlocks(t.panel, speechLikeSamples(16000));
    auto printer = DeviceContext::createPdf(path.string(), 400, 200);
    ASSERT_NE(printer, nullptr);
    const Rect bounds{0, 0, 400, 200};
    // Painted twice, because a new panel draws its background on the first two paints.
    t.panel.paint(*printer, bounds, bounds);
    t.panel.paint(*printer, bounds, bounds);
    printer->finishDocument();
    // The context is still alive here, so finishDocument itself must have brought the file to
    // disk.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
  }
}

}  // namespace
}  // namespace quillo::platform::drawing
