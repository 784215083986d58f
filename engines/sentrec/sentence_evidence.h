// Whether a take is the sentence its decoding chose. The sentence grammar
// always finds the sentence that fits best; it is the take only when its
// words fit the speech nearly as well as the free phone loop does. The
// evidence is counted per frame and per word, never per phone or per word
// inserted, so slow speech, which spends more frames on each phone, is
// judged as fast speech is; loudness (batch cepstral normalisation) and
// leading silence (fillers are left out) do not enter it. One word said as
// another leaves the take its sentence: the worst-fitting word is left out
// of the sentence's goodness, and it is the word score that tells.
#pragma once

#include <vector>

#include "word_scoring.h"

namespace sentrec {

struct SentenceEvidence {
  double goodness = 0;    // per frame of the words but the worst-fitting one (of the only word if one)
  double unfitShare = 0;  // of the words, the share whose goodness lies below kUnfitGoodness
};

// Goodness below which a word was something else more likely than not (see README.md).
constexpr double kUnfitGoodness = -25.0;
// Below this goodness of the sentence the take is another sentence.
constexpr double kAnotherSentenceGoodness = -20.0;
// More than this share of unfit words makes the take another sentence.
constexpr double kAnotherSentenceUnfitShare = 0.5;

SentenceEvidence sentenceEvidence(const std::vector<ScoredWord>& words);

bool isAnotherSentence(const SentenceEvidence& evidence);

}  // namespace sentrec
