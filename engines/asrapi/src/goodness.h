// Goodness of pronunciation: how well the sentence's phones, forced onto a
// take, explain it compared with the best sequence of any phones (the free
// phone loop) over the same frames. Near 0 when the learner said the
// sentence as the model expects it, strongly negative when other sounds
// were said. Independent of the speaker's voice, which the acoustic model
// has learnt to ignore.
#pragma once

#include <vector>

#include "acoustic_decoder.h"

namespace asrapi {

struct Goodness {
  // The alignment's acoustic score less the loop's over the whole take, per
  // frame the loop hears as speech: silence and fillers the alignment put
  // over speech count against the sentence.
  double sentence = 0;
  // Each word's score less the loop's over the word's frames, per frame.
  std::vector<double> words;
};

// The loop's score of each of `frames` frames, each segment's score spread
// evenly over its frames; 0 for frames it does not cover.
std::vector<double> frameScores(const std::vector<Segment>& loop, int frames);

// The goodness of an alignment against the phone loop over the same take.
Goodness goodness(const std::vector<Segment>& alignment, const std::vector<Segment>& loop);

}  // namespace asrapi
