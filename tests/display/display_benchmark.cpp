// Paint costs at 400x200 with a full recent window (160000 samples): the
// live layer alone, a paint that reuses the background cache (what every
// 200 ms block of a recording costs), and a paint after a resize, which
// rebuilds the background as well.
#include <benchmark/benchmark.h>

#include "display/panel_snapshot.h"
#include "display/waveform_view.h"
#include "panel_states.h"

namespace quillo::display {
namespace {

using namespace platform::drawing;

constexpr Rect kBounds{0, 0, 400, 200};

struct Fixture {
  testing::PanelUnderTest t;
  std::unique_ptr<DeviceContext> target = DeviceContext::createMemory();
  std::shared_ptr<Bitmap> picture = Bitmap::create(kBounds.width(), kBounds.height());
  std::shared_ptr<Bitmap> previous = target->selectBitmap(picture);

  Fixture(bool waveform, double peak) {
    t.panel.DisplayWav(waveform);
    testing::recordBlocks(t.panel, testing::speechLikeSamples(audio::SampleStore::kWindowLength, peak));
    t.panel.paint(*target, kBounds, kBounds);
    t.panel.paint(*target, kBounds, kBounds);
  }
};

// Peak 20000 is a loud take; 32767 swings the trace across most of the area.
void BM_WaveformLiveLayer(benchmark::State& state) {
  Fixture f(true, static_cast<double>(state.range(0)));
  const Palette palette;
  for (auto _ : state) {
    paintWaveformLive(*f.target, waveformAreaFor(kBounds), f.t.panel.store(), 1.0, palette);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WaveformLiveLayer)->Arg(20000)->Arg(32767)->Unit(benchmark::kMicrosecond);

void BM_PaintWithCachedBackground(benchmark::State& state) {
  Fixture f(state.range(0) != 0, 20000);
  for (auto _ : state) {
    f.t.panel.paint(*f.target, kBounds, kBounds);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintWithCachedBackground)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PaintAfterResize(benchmark::State& state) {
  Fixture f(state.range(0) != 0, 20000);
  for (auto _ : state) {
    f.t.panel.resized();
    f.t.panel.paint(*f.target, kBounds, kBounds);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintAfterResize)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quillo::display

BENCHMARK_MAIN();
