// Whether a take is the sentence its decoding chose. The sentence grammar
// always finds the sentence that fits best; it is the take only when the
// sentence accounts for the speech nearly as well as the free phone loop
// does. The evidence is counted per frame and per word, never per phone or
// per word inserted, so the speaking rate does not enter it; loudness
// (batch cepstral normalisation) and leading silence (a filler over silence
// fits as well as the loop) do not either.
//
// Two kinds of frames count: the words' own, and speech the sentence left
// to a silence or noise filler before its first word or after its last.
// Speech that is not the sentence goes there when the sentence is shorter
// than what was said, and fits a filler far worse than the loop's phones.
//
// Correct words said slowly fit worse per frame (a drawn-out phone drifts
// and the free loop follows it), so a word slower than an ordinary pace
// gains kGoodnessPerLogPace per e-fold of its frames per phone. A faster
// word gains nothing and loses nothing: fast speech is no evidence of other
// words. One word said as another leaves the take its sentence: the
// worst-fitting word is left out of the sentence's goodness, and it is the
// word score that tells.
#pragma once

#include <cstdint>
#include <vector>

#include "decoder.h"
#include "word_scoring.h"

namespace sentrec {

struct SentenceEvidence {
  // Per frame of the words but the worst-fitting one (of the only word if
  // one), at pace, and of the speech beside them.
  double goodness = 0;
  double unfitShare = 0;  // of the words, the share whose goodness at pace lies below kUnfitGoodness
};

// A stretch of frames outside the sentence's words, with its goodness per frame.
struct Stretch {
  int32_t frames = 0;
  double goodness = 0;
};

// Goodness a word slower than kOrdinaryPace gains per e-fold of its frames per phone (clamped, word_scoring.h).
constexpr double kGoodnessPerLogPace = 15.0;
// A word's goodness at pace.
double goodnessAtPace(const ScoredWord& word);

// The fillers of `path` before its first word and after its last that held
// speech (below kSpeechInFiller), each with its goodness against the free loop's frame scores.
std::vector<Stretch> speechBesideWords(const std::vector<Segment>& path, const std::vector<double>& loopFrameScores);

// Goodness below which a word was something else more likely than not (see README.md).
constexpr double kUnfitGoodness = -25.0;
// Below this goodness of the sentence the take is another sentence.
constexpr double kAnotherSentenceGoodness = -18.0;
// More than this share of unfit words makes the take another sentence.
constexpr double kAnotherSentenceUnfitShare = 0.5;

SentenceEvidence sentenceEvidence(const std::vector<ScoredWord>& words, const std::vector<Stretch>& besideWords);

bool isAnotherSentence(const SentenceEvidence& evidence);

}  // namespace sentrec
