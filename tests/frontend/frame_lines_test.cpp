// The spectral lines of a frame against a double-precision DFT of the same
// pre-emphasised, windowed samples, over the frame lengths the settings allow.
// The lines come from a half-size transform; their rounding stays within the
// tolerance the full-size complex transform they replace keeps
// (docs/front-end-rounding.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "featfront/fft_sse.h"
#include "exact_frame_lines.h"
#include "featfront/plp_analyzer.h"
#include "test_signals.h"
#include "wav_reader.h"

namespace {

using featfront::PlpAnalyzer;

// A line's magnitude may be off by this fraction of the frame's largest line.
constexpr double kLineTolerance = 4 * FLT_EPSILON;

struct Geometry {
  int frameMs;
  float lo;
  float hi;
  bool power;
};

const Geometry kGeometries[] = {
    {24, 0, 8000, true},     // 384 samples in 512
    {24, 0, 8000, false},    // the magnitude
    {20, 100, 7000, true},   // lines 5 to 224 of 512
    {10, 0, 8000, true},     // 160 in 256
    {1, 0, 8000, true},      // 16 in 16: fewer lines than a vector holds
    {33, 0, 8000, true},     // 528 in 1024
    {64, 0, 8000, false},    // 1024 in 1024
};

std::vector<int16_t> recordedSpeech(int from, int count) {
  static const std::vector<int16_t> speech =
      features::readWav16kMono(std::string(FRONTEND_TEST_DATA) + "/speech2900ms.wav");
  return {speech.begin() + from, speech.begin() + from + count};
}

std::vector<int16_t> square(double hz, int count) {
  std::vector<int16_t> x = fetest::tone(hz, count, 1000.0);
  for (int16_t& v : x) v = v >= 0 ? 32767 : -32768;
  return x;
}

struct Signal {
  const char* name;
  std::function<std::vector<int16_t>(int)> make;
};

const Signal kSignals[] = {
    {"tone 1 kHz", [](int n) { return fetest::tone(1000, n, 8000); }},
    {"tone 90 Hz", [](int n) { return fetest::tone(90, n, 3000); }},
    {"tone 7.9 kHz", [](int n) { return fetest::tone(7900, n, 12000); }},
    {"recorded speech", [](int n) { return recordedSpeech(16000, n); }},
    {"speech-like", [](int n) { return fetest::speechLike(n + 20000, 3); }},
    {"noise at the last bit", [](int n) { return fetest::noise(n, 1.0, 4); }},
    {"full-scale square wave", [](int n) { return square(2000, n); }},
    {"clipped noise", [](int n) { return fetest::noise(n, 40000.0, 5); }},
    {"silence", [](int n) { return std::vector<int16_t>(n, 0); }},
};

TEST(Spectrum, LinesMatchADoublePrecisionTransformWithinTheFloatTolerance) {
  for (const Geometry& g : kGeometries) {
    auto a = std::make_unique<PlpAnalyzer>(g.frameMs * 16, 160);
    ASSERT_EQ(a->initialise(g.lo, g.hi, g.power, -1, -1, -1), 0);
    const int n = a->fftSize();
    auto former = featfront::FFT_SSE::create(n);
    ASSERT_NE(former, nullptr);
    for (const Signal& signal : kSignals) {
      SCOPED_TRACE(std::to_string(g.frameMs) + " ms, " + (g.power ? "power, " : "magnitude, ") + signal.name);
      const std::vector<int16_t> x = signal.make(a->frameLength());
      const std::vector<float> s = fetest::windowedFrame(*a, x.data());
      const std::vector<double> exact = fetest::ExactDft(n).magnitudes(s);
      const double peak = *std::max_element(exact.begin() + 1, exact.end() - 1);
      const float* lines = a->spectrum(x.data());
      for (int i = 0; i < n; ++i) former->input()[i][0] = s[i];
      const fftwf_complex* full = former->execute();
      for (int k = a->bank().klo(); k <= a->bank().khi(); ++k) {
        const double got = g.power ? std::sqrt(static_cast<double>(lines[k])) : lines[k];
        if (peak == 0) {
          ASSERT_EQ(lines[k], 0.0f) << "line " << k;
          continue;
        }
        ASSERT_LE(std::fabs(got - exact[k - 1]), kLineTolerance * peak) << "line " << k << " of " << n;
        // The tolerance is that of the full-size transform's own rounding.
        const double fullMagnitude = std::hypot(full[k - 1][0], full[k - 1][1]);
        ASSERT_LE(std::fabs(fullMagnitude - exact[k - 1]), kLineTolerance * peak) << "full-size line " << k;
      }
    }
  }
}

}  // namespace
