// A recording through the real audio server, painted live: every captured
// block requests a repaint, and each paint shows the level and progress
// the sample store held at that moment.
#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cmath>
#include <thread>

#include "control_fixture.h"

namespace quillo::testing {
namespace {

using platform::drawing::ColorRef;
using platform::drawing::Rect;

// Pixels of `color` along one row of a bar, from its left edge.
int filledWidth(const platform::drawing::Bitmap& pixels, const Rect& bar, ColorRef color) {
  int n = 0;
  for (int x = bar.left; x < bar.right; ++x)
    if (pixels.pixel(x, bar.top + 2) == color) ++n;
  return n;
}

struct Painted {
  float progress, level;
  int progressPixels, levelPixels;
  Rect progressBar, levelBar;
};

TEST(LiveDisplay, PaintsFollowTheRecordingBlockByBlock) {
  ASSERT_TRUE(std::getenv("PULSE_SERVER"));
  EventLog log;
  control::CQuilloCtrl control(log, platform::makeWaveIn("pulse"));
  control.resizeWindow(400, 200);
  control.DisplayWav(false);  // meter mode: progress bar and level bar
  std::vector<Painted> paints;
  control.onWindowPainted([&] {
    std::lock_guard lock(control.take().lock());
    const auto& bars = control.panel().meterBars();
    const auto& pixels = *control.windowPixels();
    paints.push_back({control.sampleStore().progress(), control.sampleStore().level(),
                      filledWidth(pixels, bars.progress, platform::drawing::rgb(0, 255, 0)),
                      filledWidth(pixels, bars.level, platform::drawing::rgb(0, 0, 255)), bars.progress, bars.level});
  });
  auto& apartment = platform::Apartment::current();

  // Two seconds of a tone growing louder every 200 ms block.
  std::vector<int16_t> tone(32000);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<int16_t>((1500.0 + 1500.0 * (i / 3200)) * std::sin(i * 0.07));
  control.StartRecord(3000);  // stops itself after 48000 samples
  std::thread player([&] {
    pa_sample_spec sampleSpec{PA_SAMPLE_S16LE, 16000, 1};
    int error = 0;
    pa_simple* s = pa_simple_new(nullptr, "quillo-test", PA_STREAM_PLAYBACK, nullptr, "tone", &sampleSpec, nullptr,
                                 nullptr, &error);
    if (!s) return;
    pa_simple_write(s, tone.data(), tone.size() * 2, &error);
    pa_simple_drain(s, &error);
    pa_simple_free(s);
  });
  ASSERT_TRUE(apartment.runUntil([&] { return log.count(control::kEventEndReco) == 1; }, std::chrono::seconds(10)));
  player.join();
  apartment.runUntil([] { return false; }, std::chrono::milliseconds(100));

  // One block every 200 ms for 3 s: a paint follows each (some may merge).
  EXPECT_GE(paints.size(), 12u);
  float lastProgress = 0;
  for (const auto& p : paints) {
    const int progressExpect = static_cast<int>(p.progressBar.width() * p.progress);
    const int levelExpect = static_cast<int>(p.levelBar.width() * p.level);
    EXPECT_NEAR(p.progressPixels, progressExpect, 2) << "progress " << p.progress;
    EXPECT_NEAR(p.levelPixels, levelExpect, 2) << "level " << p.level;
    EXPECT_GE(p.progress, lastProgress);
    lastProgress = p.progress;
  }
  // The level bar grew with the tone.
  float loudest = 0;
  for (const auto& p : paints) loudest = std::max(loudest, p.level);
  EXPECT_NEAR(loudest, 15000.0f / 32000.0f, 0.02f);  // the last step of the tone
  EXPECT_FLOAT_EQ(paints.back().progress, 1.0f);
}

}  // namespace
}  // namespace quillo::testing
