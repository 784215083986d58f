// Whether a take is the sentence its decoding chose. The sentence grammar
// always finds the sentence that fits best; it is the take only when its
// words fit the speech nearly as well as the free phone loop does. The
// evidence is counted per frame and per word, never per phone or per word
// inserted; loudness (batch cepstral normalisation) and leading silence
// (fillers are left out) do not enter it. Each word's goodness is taken at
// its pace: correct words said slowly fit worse per frame (a drawn-out
// phone drifts and the free loop follows it; on learners' readings the
// slowest fifth averaged 8 below the fastest), so a word slower than an
// ordinary pace gains kGoodnessPerLogPace per e-fold of its frames per
// phone, and a word the alignment squeezed (other speech forced into the
// sentence) loses as much. One word said as another leaves the take its sentence:
// the worst-fitting word is left out of the sentence's goodness, and it is
// the word score that tells.
#pragma once

#include <vector>

#include "word_scoring.h"

namespace sentrec {

struct SentenceEvidence {
  double goodness = 0;    // per frame of the words but the worst-fitting one (of the only word if one), at pace
  double unfitShare = 0;  // of the words, the share whose goodness at pace lies below kUnfitGoodness
};

// Goodness a word gains per e-fold of its frames per phone (clamped, word_scoring.h) over kOrdinaryPace.
constexpr double kGoodnessPerLogPace = 12.5;
// A word's goodness at pace.
double goodnessAtPace(const ScoredWord& word);

// Goodness below which a word was something else more likely than not (see README.md).
constexpr double kUnfitGoodness = -25.0;
// Below this goodness of the sentence the take is another sentence.
constexpr double kAnotherSentenceGoodness = -20.0;
// More than this share of unfit words makes the take another sentence.
constexpr double kAnotherSentenceUnfitShare = 0.5;

SentenceEvidence sentenceEvidence(const std::vector<ScoredWord>& words);

bool isAnotherSentence(const SentenceEvidence& evidence);

}  // namespace sentrec
