// The part of a take the decoder analyses: its speech with half a second of
// what surrounds it. A take recorded for a fixed time often ends (or starts)
// in a long stretch of silence; the decoder's batch cepstral normalisation
// averages over every frame, so that silence pulls the mean away from the
// speech, and the alignment worsens the longer it gets (a word after a pause
// slipped to the end of the word before it). A frame is speech when its
// energy is within 40 dB of the take's loudest frame; a take whose frames
// are all speech (a noisy room) is analysed whole.
#pragma once

#include <cstdint>
#include <vector>

namespace sentrec {

struct SpeechSpan {
  int32_t firstFrame = 0;  // the span's first 10 ms frame in the take
  int32_t frameCount = 0;
};

// The span of a take of 16 kHz samples, in whole frames of 160 samples.
SpeechSpan speechSpan(const std::vector<int16_t>& take);

// The samples of the span.
std::vector<int16_t> spanSamples(const std::vector<int16_t>& take, const SpeechSpan& span);

}  // namespace sentrec
