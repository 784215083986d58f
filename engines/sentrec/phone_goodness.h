// How well each phone of the aligned words was said. The word's goodness is
// one figure per word, so a word with one phone said as another (the vowel
// of "bed" for "bad") and a word whose every phone is a little accented can
// have the same goodness. Here the chosen sentence, each word as the chain
// of the phones of the pronunciation the alignment took, is aligned once
// more on a decoder that scores every senone each frame
// (Decoder::Senones::all): each frame's score is then its distance from the
// best-fitting sound of the model, whatever the search keeps alive, and a
// phone's score per frame is its goodness.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"

namespace sentrec {

struct AlignedPhone {
  std::string phone;
  int32_t first = 0;
  int32_t last = 0;
  double goodness = 0;  // log-likelihood per frame against the best senone of each frame
};

// Installs the chain of `wordPhones` (per word, its ARPAbet phones) as
// Decoder::kPhoneChainSearch on a decoder that knows the loop phones' words
// (sentence_grammar.h); fillers may lie between any two phones. False when
// there is no phone.
bool installPhoneChain(Decoder& decoder, const std::vector<std::vector<std::string>>& wordPhones);

// Per word, its phones in `path` (a decoding of that chain) with their
// goodness. Empty when the path does not hold every phone of the chain in order.
std::vector<std::vector<AlignedPhone>> phonesOfWords(const std::vector<Segment>& path,
                                                     const std::vector<std::vector<std::string>>& wordPhones);

// The goodness of the worst-fitting of `phones`; none when there are none,
// as when the phone alignment failed.
std::optional<double> worstPhoneGoodness(const std::vector<AlignedPhone>& phones);

}  // namespace sentrec
