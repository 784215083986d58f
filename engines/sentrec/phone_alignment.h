// Where each phone of the aligned words lies, and how well it fits. The
// sentence alignment gives one score per word, so a word with one phone said
// as another (the vowel of "bed" for "bad") and a word whose every phone is a
// little accented can have the same goodness. Here the chosen sentence, each
// word as the chain of the phones of the pronunciation the alignment took,
// is aligned once more with the same context-independent phones the free
// loop uses, and each phone's goodness is its score against the loop's over
// the same frames, per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "decoder.h"

namespace sentrec {

struct AlignedPhone {
  std::string phone;
  int32_t first = 0;
  int32_t last = 0;
  double goodness = 0;  // log-likelihood ratio per frame against the free loop
};

// Installs the chain of `wordPhones` (per word, its ARPAbet phones) as
// Decoder::kPhoneChainSearch on a decoder that knows the loop phones'
// words (sentence_grammar.h); fillers may lie between any two phones.
bool installPhoneChain(Decoder& decoder, const std::vector<std::vector<std::string>>& wordPhones);

// Per word, its phones in `path` (a decoding of that chain), each with its
// goodness against `loopFrameScores` (word_scoring.h's frameScores). Empty
// when the path does not hold every phone of the chain in order.
std::vector<std::vector<AlignedPhone>> phonesOfWords(const std::vector<Segment>& path,
                                                     const std::vector<std::vector<std::string>>& wordPhones,
                                                     const std::vector<double>& loopFrameScores);

// The goodness of the worst-fitting of `phones`; `fallback` (the word's own
// goodness) when there are none, as when the phone alignment failed.
double worstPhoneGoodness(const std::vector<AlignedPhone>& phones, double fallback);

}  // namespace sentrec
