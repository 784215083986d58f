/*
 * Converts a whole utterance in a single pass through a mono resampler created for that call,
 * padding the input and trimming the output so that the result lines up with the original.
 */
#include "resampling.h"

#include <speex/speex_resampler.h>

#include <memory>

namespace asrapi {
namespace {

constexpr int kQuality = 5;

// Lets unique_ptr free the C state on every return path.
struct ResamplerDeleter {
  void operator()(SpeexResamplerState* state) const { speex_resampler_destroy(state); }
};

}  // namespace

std::vector<int16_t> resample(const std::vector<int16_t>& samples, int fromRate, int toRate) {
  if (samples.empty() || fromRate <= 0 || toRate <= 0) return {};
  int error = 0;
  std::unique_ptr<SpeexResamplerState, ResamplerDeleter> state(speex_resampler_init(
      1, static_cast<spx_uint32_t>(fromRate), static_cast<spx_uint32_t>(toRate), kQuality, &error));
  if (!state) return {};
  // The filter delays its output; feeding zeros after the input flushes the tail.
  const int latency = speex_resampler_get_input_latency(state.get());
  std::vector<int16_t> input = samples;
  input.resize(samples.size() + static_cast<size_t>(latency), 0);
  // The product is taken in 64 bits, as samples times rate soon exceeds 32; 8000 samples from 8 to
  // 16 kHz give 16000.
  const auto expected = static_cast<size_t>(static_cast<int64_t>(samples.size()) * toRate / fromRate);
  std::vector<int16_t> output(static_cast<size_t>(static_cast<int64_t>(input.size()) * toRate / fromRate) + 16);
  auto inCount = static_cast<spx_uint32_t>(input.size());
  auto outCount = static_cast<spx_uint32_t>(output.size());
  // Both counts are updated by the call: outCount goes in as capacity and comes back as samples
  // written, which the trimming below relies on.
  speex_resampler_process_int(state.get(), 0, input.data(), &inCount, output.data(), &outCount);
  // Drop the delay at the front and keep the utterance's own length.
  const auto delay = static_cast<size_t>(speex_resampler_get_output_latency(state.get()));
  if (outCount <= delay) return {};
  output.erase(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(delay));
  output.resize(std::min<size_t>(expected, outCount - delay));
  return output;
}

}  // namespace asrapi
