// The panel's double buffering, background cache and its ready flag,
// mode switch, invalidation and the take-store lock.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "display/panel_snapshot.h"
#include "panel_states.h"
#include "pixel_probe.h"

namespace quillo::display {
namespace {

using namespace testing;
using namespace platform::drawing;

// Follows the panel's state from paint to paint: whether a background cache exists, whether it
// counts as ready, and how many repaints were requested. PanelUnderTest supplies the panel with a
// lock and an invalidation counter the tests can reach. Pictures are compared with the default
// palette's colours, and the lock tests hold the mutex while another thread uses the panel.
const Palette kPalette;

TEST(PanelCache, BackgroundPaintedTwiceAfterCreationAndOnceAfterResize) {
  PanelUnderTest t;
  EXPECT_FALSE(t.panel.hasBackgroundCache());
  EXPECT_FALSE(t.panel.backgroundReady());
  renderPanel(t.panel, 400, 200);
  EXPECT_TRUE(t.panel.hasBackgroundCache());
  EXPECT_FALSE(t.panel.backgroundReady());  // the second paint repaints it once more
  renderPanel(t.panel, 400, 200);
  EXPECT_TRUE(t.panel.backgroundReady());
  // Drops the cache but keeps the ready flag, unlike DisplayWav, which clears both.
  t.panel.resized();
  EXPECT_FALSE(t.panel.hasBackgroundCache());
  EXPECT_TRUE(t.panel.backgroundReady());  // so after a resize it is painted only once
  renderPanel(t.panel, 400, 200);
  EXPECT_TRUE(t.panel.hasBackgroundCache());
}

TEST(PanelCache, KeepsItsSizeUntilAResize) {
  PanelUnderTest t;
  renderPanel(t.panel, 400, 200);
  renderPanel(t.panel, 400, 200);  // background ready: later paints reuse the cache
  auto dc = DeviceContext::createMemory();
  auto picture = Bitmap::create(300, 150);
  auto previous = dc->selectBitmap(picture);
  const Rect smaller{0, 0, 300, 150};
  t.panel.paint(*dc, smaller, smaller);
  // The old background: black waveform area where the new strip would be.
  EXPECT_EQ(picture->pixel(290, 30), kPalette.waveformBackground);
  t.panel.resized();
  t.panel.paint(*dc, smaller, smaller);
  EXPECT_EQ(picture->pixel(290, 30), kPalette.strip);
  dc->selectBitmap(previous);
}

TEST(PanelMode, DisplayWavSwitchesReleasesTheCacheAndRepaints) {
  // Any nonzero value, negative ones included, turns the waveform on.
  const std::pair<int32_t, bool> cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
  for (const auto& [value, waveform] : cases) {
    PanelUnderTest t;
    renderPanel(t.panel, 200, 100);
    // The second paint makes the background ready; without it, the check below that the flag is
    // cleared would pass for nothing.
    renderPanel(t.panel, 200, 100);
    t.panel.DisplayWav(value);
    EXPECT_EQ(t.panel.waveformMode(), waveform) << value;
    EXPECT_FALSE(t.panel.hasBackgroundCache());
    EXPECT_FALSE(t.panel.backgroundReady());
    EXPECT_EQ(t.invalidations, 1);
    const auto picture = renderPanel(t.panel, 200, 100);
    EXPECT_EQ(picture->pixel(2, 2), waveform ? kPalette.waveformBackground : kPalette.panel)
        << value;
  }
}

TEST(PanelInvalidation, OnlyModeZoomAndResetRequestARepaint) {
  struct Case {
    const char* name;
    void (*call)(DisplayPanel&);
    int invalidations;
  };
  const Case cases[] = {
      {"DisplayWav", [](DisplayPanel& p) { p.DisplayWav(1); }, 1},
      {"SetZoom", [](DisplayPanel& p) { p.SetZoom(2); }, 1},
      {"SetZoom rejected", [](DisplayPanel& p) { p.SetZoom(-2); }, 1},
      {"resetProgressBar", [](DisplayPanel& p) { p.resetProgressBar(); }, 1},
      {"SetVolumSpan", [](DisplayPanel& p) { p.SetVolumSpan(10, 20, "x"); }, 0},
      {"SetVolumeColor", [](DisplayPanel& p) { p.SetVolumeColor(1, 2, 3); }, 0},
      {"SetProgressColor", [](DisplayPanel& p) { p.SetProgressColor(1, 2, 3); }, 0},
      {"SetProgressString", [](DisplayPanel& p) { p.SetProgressString("a", "b", "c"); }, 0},
      {"setProgressBarDuration", [](DisplayPanel& p) { p.setProgressBarDuration(5); }, 0},
      {"paint", [](DisplayPanel& p) { renderPanel(p, 100, 50); }, 0},
  };
  // A fresh panel for each call, so its counter holds that call's requests alone. A rejected zoom
  // still asks for one repaint.
  for (const Case& c : cases) {
    PanelUnderTest t;
    c.call(t.panel);
    EXPECT_EQ(t.invalidations, c.invalidations) << c.name;
  }
}

TEST(PanelBuffer, PaintsTheWholeBoundsAtTheirPositionOnTheTarget) {
  // Bounds away from the target's origin: the picture lands there in one
  // copy and the rest of the target stays as it was.
  PanelUnderTest t;
  t.panel.DisplayWav(0);
  auto dc = DeviceContext::createMemory();
  auto target = Bitmap::create(300, 200);
  auto previous = dc->selectBitmap(target);
  // An unusual grey marks the target, so a pixel the panel touched by mistake would show.
  dc->setBkColor(rgb(9, 9, 9));
  dc->fillSolid({0, 0, 300, 200});
  const Rect bounds{0, 0, 200, 120};
  // The small update rectangle does not limit the copy: the outline is checked along the full 200
  // pixels of the top row.
  t.panel.paint(*dc, bounds, {10, 10, 20, 20});
  EXPECT_TRUE(allPixels(*target, {0, 0, 200, 1}, rgb(0, 0, 0)));  // the panel's outline
  EXPECT_TRUE(allPixels(*target, {200, 0, 300, 200}, rgb(9, 9, 9)));
  EXPECT_TRUE(allPixels(*target, {0, 120, 200, 200}, rgb(9, 9, 9)));
  dc->selectBitmap(previous);
}


TEST(PanelLock, PaintWaitsForTheTakeStoreLock) {
  PanelUnderTest t;
  std::unique_lock held(t.lock);
  // std::launch::async forces a real second thread; a deferred task would not start until get().
  auto painted = std::async(std::launch::async, [&] { renderPanel(t.panel, 100, 50); });
  // Still running after 100 ms means the paint is waiting for the mutex held here.
  EXPECT_EQ(painted.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  // Must come before get(), or both threads would wait for each other.
  held.unlock();
  painted.get();
  EXPECT_TRUE(t.panel.hasBackgroundCache());
}

TEST(PanelLock, StoreSettersTakeTheLockToo) {
  PanelUnderTest t;
  std::unique_lock held(t.lock);
  auto reset = std::async(std::launch::async, [&] {
    t.panel.resetProgressBar();
    t.panel.setProgressBarDuration(5);
  });
  EXPECT_EQ(reset.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  held.unlock();
  reset.get();
  // 5 seconds at 16000 samples each make 80000, so the duration was applied once the lock was
  // free.
  EXPECT_EQ(t.panel.store().capacity(), 80000);
}

TEST(PanelSizes, DegenerateBoundsPaintWithoutFailing) {
  const std::pair<int32_t, int32_t> sizes[] = {{0, 0}, {1, 1}, {3, 200}, {400, 4}, {39, 39}};
  for (const bool waveform : {true, false}) {
    // Sizes down to nothing, in both modes and with samples recorded. Each is painted twice so
    // that the second background pass runs as well.
    for (const auto& [w, h] : sizes) {
      PanelUnderTest t;
      t.panel.DisplayWav(waveform);
      recordBlocks(t.panel, speechLikeSamples(8000));
      renderPanel(t.panel, w, h);
      renderPanel(t.panel, w, h);
    }
  }
  PanelUnderTest t;
  auto dc = DeviceContext::createMemory();
  // Right lies left of left, so the width and height are both -40. Bitmap::create returns null for
  // that, and the panel is left without a cache.
  const Rect reversed{50, 50, 10, 10};
  t.panel.paint(*dc, reversed, reversed);  // no bitmap of negative size: the paint goes on
  t.panel.paint(*dc, reversed, reversed);
  EXPECT_FALSE(t.panel.hasBackgroundCache());
}

}  // namespace
}  // namespace quillo::display
