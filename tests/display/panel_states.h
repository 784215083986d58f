// Panels in the states the tests and the snapshot tool look at: a new
// control, and one part-way through a recording of a known signal.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

#include "display/display_panel.h"

namespace quillo::display::testing {

// A panel with its own take-store lock, counting its invalidation requests.
struct PanelUnderTest {
  audio::TakeLock lock;
  int invalidations = 0;
  DisplayPanel panel{lock, [this] { ++invalidations; }};
};

// A vowel-like test signal: a 150 Hz tone with harmonics under a slow envelope.
inline std::vector<int16_t> speechLikeSamples(int32_t count, double peak = 20000) {
  std::vector<int16_t> samples(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const double t = i / 16000.0;
    const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 1.3 * t);
    const double tone = 0.6 * std::sin(2 * std::numbers::pi * 150 * t) +
                        0.3 * std::sin(2 * std::numbers::pi * 450 * t) +
                        0.1 * std::sin(2 * std::numbers::pi * 1350 * t);
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(peak * envelope * tone);
  }
  return samples;
}

// Feeds the store as the intake does during a recording: blocks of 3200
// samples, the marker at the stored length while room is left.
inline void recordBlocks(DisplayPanel& panel, const std::vector<int16_t>& samples) {
  audio::SampleStore& store = panel.store();
  constexpr int32_t kBlock = 3200;
  for (size_t at = 0; at < samples.size(); at += kBlock) {
    const auto n = static_cast<int32_t>(std::min<size_t>(kBlock, samples.size() - at));
    if (store.append(samples.data() + at, n))
      store.setMarker(true, static_cast<int32_t>(store.storedCount()));
  }
}

}  // namespace quillo::display::testing
