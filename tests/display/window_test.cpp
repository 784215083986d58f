// The panel painted into a real X window on a headless X server started
// here: a screenshot of the window equals the bitmap rendering of the
// same state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/panel_snapshot.h"
#include "panel_states.h"
#include "platform/drawing/window_surface.h"
#include "tests/support/x_server.h"

namespace quillo::display {
namespace {

using namespace platform::drawing;
using quillo::testing::XServer;

// One X server serves the whole suite. It is static because the suite hooks run outside any test
// object, and DISPLAY carries its name to the windows the tests open.
class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new XServer;
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server_->display().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    unsetenv("DISPLAY");
  }
  static XServer* server_;
};
XServer* WindowTest::server_ = nullptr;

// Queued events are looked at before the poll, so an exposure that has already arrived ends the
// wait at once. The poll sleeps at most 100 ms, so the 10 second limit is looked at again even
// when the connection stays quiet.
bool waitForExposure(WindowSurface& window) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    for (const WindowSurface::Event& e : window.pendingEvents())
      if (e.kind == WindowSurface::EventKind::Exposed) return true;
    pollfd p{window.connectionFd(), POLLIN, 0};
    poll(&p, 1, 100);
  }
  return false;
}

struct Screenshot {
  int32_t width = 0, height = 0;
  std::vector<unsigned char> rgb;
  ColorRef pixel(int32_t x, int32_t y) const {
    // Rows are packed without padding, three bytes a pixel: in a shot 400 wide, pixel (2, 1)
    // starts at (400 + 2) * 3 = 1206. The range is not checked, so the caller has to compare the
    // sizes first.
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return platform::drawing::rgb(rgb[at], rgb[at + 1], rgb[at + 2]);
  }
};

// The window's pixels as the X server holds them, through xwd and xwdtopnm.
Screenshot screenshot(unsigned long window) {
  Screenshot shot;
  const std::string command =
      "xwd -silent -id " + std::to_string(window) + " | xwdtopnm 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // A failure leaves a shot of 0 by 0 without bytes, which the size assertions of the test catch.
  if (pipe == nullptr) return shot;
  int maxValue = 0;
  // A maximum of 255 means one byte a sample, which the size below and pixel() rely on.
  if (std::fscanf(pipe, "P6 %d %d %d", &shot.width, &shot.height, &maxValue) == 3 &&
      maxValue == 255) {
    std::fgetc(pipe);  // the single whitespace after the header
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    // Cut to the bytes that arrived, so that a short read shows in the size.
    shot.rgb.resize(std::fread(shot.rgb.data(), 1, shot.rgb.size(), pipe));
  }
  pclose(pipe);
  return shot;
}

TEST_F(WindowTest, ScreenshotEqualsTheBitmapRendering) {
  for (const bool waveform : {true, false}) {
    SCOPED_TRACE(waveform ? "waveform mode" : "meter mode");
    testing::PanelUnderTest t;
    t.panel.DisplayWav(waveform);
    t.panel.setProgressBarDuration(10);
    testing::recordBlocks(t.panel, testing::speechLikeSamples(4 * 16000));

    auto window = WindowSurface::open(400, 200, "display test");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitForExposure(*window));
    const Rect bounds{0, 0, window->width(), window->height()};
    t.panel.paint(window->dc(), bounds, bounds);
    // The second pass paints over the first, so the comparison also covers repainting an unchanged
    // panel.
    t.panel.paint(window->dc(), bounds, bounds);
    window->present();

    const auto expected = renderPanel(t.panel, 400, 200);
    const Screenshot shot = screenshot(window->windowId());
    ASSERT_EQ(shot.width, 400);
    ASSERT_EQ(shot.height, 200);
    ASSERT_EQ(shot.rgb.size(), 400u * 200u * 3u);
    // Counted and judged once, since an expectation per pixel could print 80000 failures.
    int differing = 0;
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 400; ++x) differing += shot.pixel(x, y) != expected->pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

// The server outlives its clients: a window opened just after the last
// one closed finds it ready, not resetting.
TEST_F(WindowTest, AWindowOpensRightAfterTheLastOneClosed) {
  for (int i = 0; i < 40; ++i) {
    auto window = WindowSurface::open(40, 20, "display test");
    ASSERT_NE(window, nullptr) << "window " << i;
  }
}

TEST(WindowSurfaceOpen, AnswersNullWithoutAReachableDisplay) {
  const char* saved = std::getenv("DISPLAY");
  // Copied before setenv runs, because changing the variable may invalidate the text getenv
  // pointed to. From then on saved only tells whether there was a value to restore.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("DISPLAY", ":31999", 1);
  EXPECT_EQ(WindowSurface::open(100, 100, "none"), nullptr);
  unsetenv("DISPLAY");
  EXPECT_EQ(WindowSurface::open(100, 100, "none"), nullptr);
  if (saved != nullptr) setenv("DISPLAY", previous.c_str(), 1);
}

}  // namespace
}  // namespace quillo::display
