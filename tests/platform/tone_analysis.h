// Pure tones and the amplitude of one frequency in a stretch of signal, for
// the tests of rate conversion.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

namespace quillo::platform::testing {

inline std::vector<float> tone(double hz, int32_t rate, size_t count, double amplitude) {
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
  return samples;
}

// The amplitude of `hz` in samples [from, from + count) at `rate`; exact for
// tones with a whole number of periods in the stretch.
template <typename Sample>
double amplitudeAt(const std::vector<Sample>& samples, size_t from, size_t count, double hz, int32_t rate) {
  std::complex<double> sum = 0;
  for (size_t i = 0; i < count; ++i)
    sum += double(samples[from + i]) * std::polar(1.0, -2 * std::numbers::pi * hz * double(i) / rate);
  return 2 * std::abs(sum) / double(count);
}

}  // namespace quillo::platform::testing
