// A second opinion on each aligned word from its rivals. The goodness
// compares scores of two searches whose frames are normalised against
// different sets of active states, so a word said as another close word
// ("bed" for "mat") can score near the loop. Here the sentence is decoded
// once more with two kinds of rival beside each word, each at a fixed cost:
// the chain of the phones the free loop heard over the word's aligned
// frames, and the word's neighbours (neighbour_words.h). Word and rivals
// are scored in one search, against the same active states, and a word
// whose rival wins was something else.
#pragma once

#include <string>
#include <vector>

#include "decoder.h"
#include "word_scoring.h"

namespace sentrec {

// Per aligned word, the phones of the phone loop whose middle frame lies in
// the word's frames (fillers left out); empty where there are none.
std::vector<std::vector<std::string>> rivalPhones(const std::vector<ScoredWord>& aligned,
                                                  const std::vector<Segment>& phoneLoop);

struct Rivals {
  std::vector<std::vector<std::string>> chains;      // per word, its loop phones (rivalPhones)
  std::vector<std::vector<std::string>> neighbours;  // per word, decoder words
  double chainProbability = 0;
  double neighbourProbability = 0;
};

// Installs the sentence `words` with each word's rivals beside it, as
// Decoder::kRivalSearch.
bool installRivals(Decoder& decoder, const std::vector<std::string>& words, const Rivals& rivals);

// Per word of `words`, whether `path` (a decoding of that grammar) went
// through one of its rivals; `chains` as installed.
std::vector<bool> rivalWon(const std::vector<Segment>& path, const std::vector<std::string>& words,
                           const std::vector<std::vector<std::string>>& chains);

}  // namespace sentrec
