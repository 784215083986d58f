/*
 * Turns the tracker's lag for each block, counted in samples, into a pitch in Hz.
 */
#include "pitch_tracking.h"

#include <cmath>

#include "featfront/pitch_tracker.h"

namespace sentrec {

namespace {
constexpr int kFrameMs = 10;
// Must agree with kSampleRate: 16 samples per ms are 16000 per second.
constexpr int kSamplesPerMs = 16;
constexpr double kSampleRate = 16000.0;
}  // namespace

std::vector<int32_t> pitchContour(const std::vector<int16_t>& samples) {
  featfront::PitchTracker tracker(kFrameMs, kSamplesPerMs);
  const int blocks = tracker.analyse(samples.data(), int(samples.size()));
  std::vector<int32_t> contour;
  if (blocks <= 0) return contour;
  contour.reserve(size_t(blocks));
  // Lags 0, 1 and -1 mark frames without a period.
  for (int j = 0; j < blocks; ++j) {
    const int32_t lag = tracker.blocks()[j].lag;
    // A lag of 80 samples gives 16000 / 80 = 200 Hz. The test also keeps a lag of 0 out of the
    // division.
    contour.push_back(lag > 1 ? int32_t(std::lround(kSampleRate / lag)) : 0);
  }
  return contour;
}

}  // namespace sentrec
