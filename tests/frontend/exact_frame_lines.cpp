/*
 * Computes a slow but exact reference for the analyser's spectral lines. windowedFrame takes the
 * window and sizes from the analyser itself, and its result is the input for ExactDft, which must
 * therefore be built with the same fftSize().
 */
#include "exact_frame_lines.h"

#include <cmath>
#include <numbers>

namespace fetest {

std::vector<float> windowedFrame(const featfront::PlpAnalyzer& analyzer, const int16_t* frame) {
  constexpr float kPreEmphasis = 0.97f;
  const std::vector<float>& w = analyzer.window();
  std::vector<float> s(static_cast<std::size_t>(analyzer.fftSize()), 0.0f);
  // The first sample has no predecessor and is treated as if it followed itself: 1000 becomes 30
  // before the window.
  s[0] = static_cast<float>(frame[0]) * (1.0f - kPreEmphasis) * w[0];
  for (int i = 1; i < analyzer.frameLength(); ++i) {
    s[i] = (static_cast<float>(frame[i]) - kPreEmphasis * static_cast<float>(frame[i - 1])) * w[i];
  }
  return s;
}

ExactDft::ExactDft(int size) : size_(size), cosine_(static_cast<std::size_t>(size)), sine_(static_cast<std::size_t>(size)) {
  for (int i = 0; i < size; ++i) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(i) / size;
    cosine_[i] = std::cos(angle);
    sine_[i] = std::sin(angle);
  }
}

std::vector<double> ExactDft::magnitudes(const std::vector<float>& samples) const {
  std::vector<double> m(static_cast<std::size_t>(size_ / 2 + 1));
  for (int j = 0; j <= size_ / 2; ++j) {
    double re = 0;
    double im = 0;
    for (int i = 0; i < size_; ++i) {
      // The angle repeats after size_ steps, so 300 * 2 in a 512-point transform reads entry 88.
      // The index is reduced as an integer, which keeps the angle exact.
      const auto at = static_cast<std::size_t>((static_cast<long>(i) * j) % size_);
      re += samples[i] * cosine_[at];
      im -= samples[i] * sine_[at];
    }
    m[j] = std::hypot(re, im);
  }
  return m;
}

}  // namespace fetest
