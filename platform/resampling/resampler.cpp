#include "resampler.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <numeric>

namespace quillo::platform {

namespace {

// The highest quality: flat to about 0.95 of the lower rate's Nyquist
// frequency (3.8 kHz of 8 kHz speech), still cheap for whole takes.
constexpr int kQuality = 10;

}  // namespace

Resampler::Resampler(int32_t fromRate, int32_t toRate) {
  if (fromRate <= 0 || toRate <= 0) return;
  int error = 0;
  state_ = speex_resampler_init(1, static_cast<spx_uint32_t>(fromRate), static_cast<spx_uint32_t>(toRate),
                                kQuality, &error);
  if (error != RESAMPLER_ERR_SUCCESS && state_) {
    speex_resampler_destroy(state_);
    state_ = nullptr;
  }
}

Resampler::~Resampler() {
  if (state_) speex_resampler_destroy(state_);
}

void Resampler::push(std::span<const float> block, std::vector<float>& out) {
  if (!state_) return;
  spx_uint32_t from = 0, to = 0;
  speex_resampler_get_rate(state_, &from, &to);
  while (!block.empty()) {
    const size_t room = static_cast<size_t>(static_cast<uint64_t>(block.size()) * to / from) + 2;
    const size_t at = out.size();
    out.resize(at + room);
    auto consumed = static_cast<spx_uint32_t>(block.size());
    auto produced = static_cast<spx_uint32_t>(room);
    speex_resampler_process_float(state_, 0, block.data(), &consumed, out.data() + at, &produced);
    out.resize(at + produced);
    if (consumed == 0 && produced == 0) return;  // no progress: nothing more will come
    block = block.subspan(consumed);
  }
}

int Resampler::inputDelay() const { return state_ ? speex_resampler_get_input_latency(state_) : 0; }

std::vector<float> resample(std::span<const float> samples, int32_t fromRate, int32_t toRate) {
  if (samples.empty() || fromRate <= 0 || toRate <= 0) return {};
  if (fromRate == toRate) return {samples.begin(), samples.end()};
  Resampler resampler(fromRate, toRate);
  if (!resampler.valid()) return {};
  // The lead-in of held first values fills the filter's history. With the
  // filter's delay it makes a whole number of input periods that give whole
  // output samples, so the output after it starts exactly at the signal's
  // first sample.
  const int64_t delay = resampler.inputDelay();
  const int64_t period = fromRate / std::gcd(fromRate, toRate);
  const int64_t periods = (2 * delay + period - 1) / period;
  const int64_t lead = periods * period - delay;
  const int64_t tail = delay + fromRate / toRate + 2;
  std::vector<float> input(static_cast<size_t>(lead), samples.front());
  input.insert(input.end(), samples.begin(), samples.end());
  input.resize(input.size() + static_cast<size_t>(tail), samples.back());
  std::vector<float> output;
  resampler.push(input, output);
  const auto skip = static_cast<size_t>(periods * period * toRate / fromRate);
  const auto length = static_cast<size_t>(static_cast<int64_t>(samples.size()) * toRate / fromRate);
  std::vector<float> aligned(length, samples.back());
  if (output.size() > skip)
    std::copy_n(output.begin() + static_cast<std::ptrdiff_t>(skip), std::min(length, output.size() - skip),
                aligned.begin());
  return aligned;
}

}  // namespace quillo::platform
