// Goodness of pronunciation. A word's goodness is its acoustic score in the
// sentence alignment minus the free phone loop's acoustic score over the same
// frames, per frame: near 0 when the expected phones fit the speech as well
// as the best phones do, strongly negative when other sounds were said. A
// silence or noise filler that the alignment put between two words while the
// phone loop heard speech there soaked up part of a word that did not fit:
// its frames and scores count with the neighbour that fits worse.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "decoder.h"

namespace sentrec {

struct ScoredWord {
  int32_t first = 0;
  int32_t last = 0;
  double goodness = 0;  // log-likelihood ratio per frame
  int32_t score = 0;    // 0..100
  int32_t phones = 1;   // of the word's pronunciation as written
  double framesPerPhone() const { return double(last - first + 1) / double(std::max<int32_t>(phones, 1)); }
};

// The phone loop's acoustic score of each frame, each phone's score spread
// evenly over its frames.
std::vector<double> frameScores(const std::vector<Segment>& phoneLoop, int32_t frameCount);

// The phone loop's score over the frames of `segment`.
double loopScoreOver(const Segment& segment, const std::vector<double>& loopFrameScores);

// Goodness per frame below which a filler held speech rather than silence or
// noise: such a filler between words counts with the worse of them, and one
// before the first word or after the last counts against the sentence.
constexpr double kSpeechInFiller = -20.0;

// The words of an aligned path (fillers included) with their goodness, not
// yet scored; the frames are the words' own.
std::vector<ScoredWord> scoreWords(const std::vector<Segment>& path,
                                   const std::vector<double>& loopFrameScores);

// Frames per phone of a word said at an ordinary pace (the median of learners' words).
constexpr double kOrdinaryPace = 12.0;
// Frames per phone beyond which a word's pace tells nothing more: the
// model's three states per phone at the least, and 1 % of learners' words
// beyond the most.
constexpr double kFewestFramesPerPhone = 3.0, kMostFramesPerPhone = 30.0;
double clampedPace(const ScoredWord& word);

// The calibration from goodness, the goodness of the word's worst phone
// (phone_goodness.h; none where its phones could not be aligned), the word's
// frames per phone of its pronunciation and whether a rival of the word won
// (rival_phones.h), to 0..100: the chance in percent that the word was said
// as written, on learners' readings (see README.md). A word slower than
// kOrdinaryPace is more likely said as written at the same goodness: slow
// speech, whose goodness per frame runs lower, is not marked down for it. A
// faster word counts as at kOrdinaryPace, so fast speech is scored by
// goodness alone.
int32_t calibratedScore(double goodness, std::optional<double> worstPhone, double framesPerPhone, bool rivalWon);

// The sentence score: the mean word score rounded, at least 1 when there are words.
int32_t sentenceScore(const std::vector<ScoredWord>& words);

}  // namespace sentrec
