/*
 * Measures the energy of each frame, finds the first and last speech frames relative to the
 * loudest, and widens that range by a margin clipped to the take. The span is counted in frames,
 * and spanSamples turns it back into samples.
 */
#include "speech_span.h"

#include <algorithm>

namespace sentrec {

namespace {

constexpr int32_t kFrameSamples = 160;
constexpr double kSpeechBelowLoudest = 1e-4;  // 40 dB
constexpr int32_t kMarginFrames = 50;         // half a second

}  // namespace

SpeechSpan speechSpan(const std::vector<int16_t>& take) {
  // Rounds up, so a partial last frame counts: 161 samples make 2 frames.
  const int32_t frames = int32_t((take.size() + kFrameSamples - 1) / kFrameSamples);
  std::vector<double> energy(size_t(frames), 0.0);
  for (size_t i = 0; i < take.size(); ++i) energy[i / kFrameSamples] += double(take[i]) * take[i];
  const double loudest = frames > 0 ? *std::max_element(energy.begin(), energy.end()) : 0.0;
  // The test e > 0 matters for an all-zero take, where the threshold is 0 too: no frame is speech
  // then, and the whole take is returned.
  const auto isSpeech = [&](double e) { return e > 0 && e >= loudest * kSpeechBelowLoudest; };
  const auto first = std::find_if(energy.begin(), energy.end(), isSpeech);
  if (first == energy.end()) return {0, frames};
  const auto last = std::find_if(energy.rbegin(), energy.rend(), isSpeech);
  const int32_t begin = std::max<int32_t>(0, int32_t(first - energy.begin()) - kMarginFrames);
  // rend() - last is already one past the last speech frame: with frame 79 the last, it is 80, and
  // the end is 130 or the take's end.
  const int32_t end = std::min<int32_t>(frames, int32_t(energy.rend() - last) + kMarginFrames);
  return {begin, end - begin};
}

std::vector<int16_t> spanSamples(const std::vector<int16_t>& take, const SpeechSpan& span) {
  const size_t begin = std::min(take.size(), size_t(span.firstFrame) * kFrameSamples);
  const size_t end = std::min(take.size(), size_t(span.firstFrame + span.frameCount) * kFrameSamples);
  return std::vector<int16_t>(take.begin() + long(begin), take.begin() + long(end));
}

}  // namespace sentrec
