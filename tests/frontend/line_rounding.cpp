// How far the spectral lines of real speech lie from a double-precision DFT
// of the same windowed frames: the half-size transform the analysis uses,
// the full-size complex transform it replaced, and two other FFTW plans of
// the full size, as the scale of single-precision rounding; then how far the
// PLP values (0 to 12, before the normalisation) of the half-size and the
// full-size lines lie from those of the exact lines. Errors are relative to
// the frame's largest line. A measurement, not a test:
//
//   line_rounding FILE.wav...    (16 kHz, 16-bit mono; default settings)
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "featfront/fft_sse.h"
#include "exact_frame_lines.h"
#include "featfront/plp_analyzer.h"
#include "wav_reader.h"

namespace {

using featfront::PlpAnalyzer;

constexpr int kLength = 384;
constexpr int kSize = 512;
constexpr int kValues = 13;

// The largest value and the 99th percentile and median of a set of errors.
struct Spread {
  std::vector<double> errors;
  void print(const char* name) {
    std::sort(errors.begin(), errors.end());
    const auto at = [&](double q) { return errors[static_cast<std::size_t>(q * static_cast<double>(errors.size() - 1))]; };
    std::printf("  %-40s %9.3g %9.3g %9.3g\n", name, errors.back(), at(0.99), at(0.5));
  }
};

// A full-size FFTW transform of the real samples into power lines, indexed by
// line (X[j] is line j + 1) and formed in float as the analysis formed them.
class FullSize {
 public:
  explicit FullSize(unsigned flags, bool realInput) : realInput_(realInput) {
    in_ = static_cast<float*>(fftwf_malloc(sizeof(fftwf_complex) * kSize));
    out_ = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * kSize));
    std::fill_n(in_, 2 * kSize, 0.0f);
    plan_ = realInput ? fftwf_plan_dft_r2c_1d(kSize, in_, out_, flags)
                      : fftwf_plan_dft_1d(kSize, reinterpret_cast<fftwf_complex*>(in_), out_, FFTW_FORWARD, flags);
  }
  ~FullSize() {
    fftwf_destroy_plan(plan_);
    fftwf_free(in_);
    fftwf_free(out_);
  }
  std::vector<float> lines(const float* s) {
    for (int i = 0; i < kLength; ++i) in_[realInput_ ? i : 2 * i] = s[i];
    fftwf_execute(plan_);
    std::vector<float> lines(kSize / 2 + 1, 0.0f);
    for (int j = 1; j < kSize / 2; ++j) lines[j + 1] = out_[j][0] * out_[j][0] + out_[j][1] * out_[j][1];
    return lines;
  }

 private:
  bool realInput_;
  float* in_;
  fftwf_complex* out_;
  fftwf_plan plan_;
};

// The power lines (indexed by line, j + 1) of magnitudes m.
std::vector<float> powerLines(const std::vector<double>& m) {
  std::vector<float> lines(kSize / 2 + 1, 0.0f);
  for (int j = 1; j < kSize / 2; ++j) lines[j + 1] = static_cast<float>(m[j] * m[j]);
  return lines;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 2) {
    std::fprintf(stderr, "usage: line_rounding FILE.wav...\n");
    return 2;
  }
  PlpAnalyzer analyzer(kLength, 160);
  if (analyzer.initialise(0, 8000, true, -1, -1, -1) != 0) return 1;
  const fetest::ExactDft dft(kSize);
  FullSize former(FFTW_ESTIMATE, false);
  FullSize noSimd(FFTW_ESTIMATE | FFTW_NO_SIMD, false);
  FullSize realInput(FFTW_ESTIMATE, true);
  Spread half, full, plain, real, halfAgainstFull;
  double valuesFull[kValues] = {};
  double valuesHalf[kValues] = {};
  double valuesHalfAgainstFull[kValues] = {};
  for (int f = 1; f < argc; ++f) {
    const std::vector<int16_t> x = features::readWav16kMono(argv[f]);
    const int frames = analyzer.frameCount(static_cast<int>(x.size()));
    for (int t = 0; t < frames; ++t) {
      const int16_t* frame = x.data() + static_cast<std::ptrdiff_t>(t) * 160;
      const std::vector<float> s = fetest::windowedFrame(analyzer, frame);
      const std::vector<double> exact = dft.magnitudes(s);
      const double peak = *std::max_element(exact.begin() + 1, exact.end() - 1);
      if (peak == 0) continue;
      const float* lines = analyzer.spectrum(frame);
      const std::vector<float> halfLines(lines, lines + kSize / 2 + 1);
      const std::vector<float> fullLines = former.lines(s.data());
      const std::vector<float> plainLines = noSimd.lines(s.data());
      const std::vector<float> realLines = realInput.lines(s.data());
      const auto m = [](const std::vector<float>& l, int j) { return std::sqrt(static_cast<double>(l[j + 1])); };
      double e[5] = {};
      for (int j = 1; j < kSize / 2; ++j) {
        e[0] = std::max(e[0], std::fabs(m(halfLines, j) - exact[j]));
        e[1] = std::max(e[1], std::fabs(m(fullLines, j) - exact[j]));
        e[2] = std::max(e[2], std::fabs(m(plainLines, j) - exact[j]));
        e[3] = std::max(e[3], std::fabs(m(realLines, j) - exact[j]));
        e[4] = std::max(e[4], std::fabs(m(halfLines, j) - m(fullLines, j)));
      }
      half.errors.push_back(e[0] / peak);
      full.errors.push_back(e[1] / peak);
      plain.errors.push_back(e[2] / peak);
      real.errors.push_back(e[3] / peak);
      halfAgainstFull.errors.push_back(e[4] / peak);
      float vHalf[kValues], vFull[kValues], vExact[kValues];
      if (!analyzer.plpValues(halfLines.data(), vHalf) || !analyzer.plpValues(fullLines.data(), vFull) ||
          !analyzer.plpValues(powerLines(exact).data(), vExact)) {
        continue;
      }
      for (int v = 0; v < kValues; ++v) {
        valuesFull[v] = std::max(valuesFull[v], static_cast<double>(std::fabs(vFull[v] - vExact[v])));
        valuesHalf[v] = std::max(valuesHalf[v], static_cast<double>(std::fabs(vHalf[v] - vExact[v])));
        valuesHalfAgainstFull[v] = std::max(valuesHalfAgainstFull[v], static_cast<double>(std::fabs(vHalf[v] - vFull[v])));
      }
    }
  }
  std::printf("%zu frames with sound; line magnitude error / the frame's largest line:\n", half.errors.size());
  std::printf("  %-40s %9s %9s %9s\n", "", "largest", "99%", "median");
  half.print("half-size (256-point complex), analysis");
  full.print("full-size complex 512, the former");
  plain.print("full-size complex 512, FFTW_NO_SIMD");
  real.print("FFTW real-input 512");
  halfAgainstFull.print("half-size against the former");
  const auto largest = [](const double* v) { return *std::max_element(v + 1, v + kValues); };
  std::printf("PLP values, largest absolute difference:  log energy   C1-C12\n");
  std::printf("  former - exact lines                     %9.3g %9.3g\n", valuesFull[0], largest(valuesFull));
  std::printf("  half-size - exact lines                  %9.3g %9.3g\n", valuesHalf[0], largest(valuesHalf));
  std::printf("  half-size - former                       %9.3g %9.3g\n", valuesHalfAgainstFull[0],
              largest(valuesHalfAgainstFull));
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "line_rounding: %s\n", e.what());
  return 1;
}
