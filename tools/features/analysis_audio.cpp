/*
 * Brings WAV samples to the one rate and channel count the analysis takes, by averaging channels,
 * resampling and rounding.
 */
#include "analysis_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/resampling/resampler.h"

namespace features {

bool needsConversion(const WavAudio& audio) { return audio.rate != kAnalysisRate || audio.channels != 1; }

void toAnalysisAudio(const WavAudio& audio, std::vector<int16_t>& out) {
  const std::size_t channels = static_cast<std::size_t>(audio.channels);
  // A last incomplete frame is dropped: 7 samples in 2 channels give 3 frames.
  const std::size_t frames = audio.samples.size() / channels;
  std::vector<float> mono(frames);
  for (std::size_t t = 0; t < frames; ++t) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += audio.samples[t * channels + c];
    mono[t] = sum / static_cast<float>(channels);
  }
  const std::vector<float> resampled = quillo::platform::resample(mono, audio.rate, kAnalysisRate);
  out.resize(resampled.size());
  for (std::size_t i = 0; i < resampled.size(); ++i) {
    // Clipped after rounding, since the filter can overshoot: 32767.6 rounds to 32768 and becomes
    // 32767.
    out[i] = static_cast<int16_t>(std::clamp(std::lrint(resampled[i]), -32768L, 32767L));
  }
}

}  // namespace features
