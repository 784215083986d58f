// Sample-rate conversion of mono signals through speexdsp's windowed-sinc
// filter, which removes what the target rate cannot carry (no aliasing when
// the rate goes down, no images when it goes up).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SpeexResamplerState_;

namespace quillo::platform {

// Converts a stream handed over block by block. The filter keeps its
// history between blocks, so block sizes and boundaries leave no trace in
// the output; the output lags the input by inputDelay() input samples.
class Resampler {
 public:
  // Rates not above 0, or refused by the filter, give an invalid resampler.
  Resampler(int32_t fromRate, int32_t toRate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  bool valid() const { return state_ != nullptr; }
  // Appends to `out` the output for all of `block` (nothing when invalid).
  void push(std::span<const float> block, std::vector<float>& out);
  // Input samples the filter looks ahead of the sample it produces.
  int inputDelay() const;

 private:
  SpeexResamplerState_* state_ = nullptr;
};

// A whole signal at `fromRate` as floor(n * toRate / fromRate) samples at
// `toRate`, in step with it (the filter's delay taken off). Beyond its ends
// the signal is taken to hold its first and last value, so a steady level
// stays steady up to the edges. Equal rates give an exact copy; empty input
// or rates not above 0 give nothing.
std::vector<float> resample(std::span<const float> samples, int32_t fromRate, int32_t toRate);

}  // namespace quillo::platform
