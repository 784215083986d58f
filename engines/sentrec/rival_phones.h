// A second opinion on each aligned word from the phones the free phone loop
// heard over its frames. The goodness compares scores of two searches whose
// frames are normalised against different sets of active states, so a word
// said as another close word ("bed" for "mat") can score near the loop. Here
// the sentence is decoded once more with, beside each word, the chain of the
// loop's phones over that word's aligned frames (its rival) at a fixed cost:
// word and rival are scored in one search, against the same active states,
// and a word whose rival wins was something else.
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

// Installs the sentence `words` with each word's rival chain beside it, the
// chain entered at probability `rivalProbability`, as Decoder::kRivalSearch.
bool installRivals(Decoder& decoder, const std::vector<std::string>& words,
                   const std::vector<std::vector<std::string>>& rivals, double rivalProbability);

// Per word, whether `path` (a decoding of that grammar) went through its rival.
std::vector<bool> rivalWon(const std::vector<Segment>& path, const std::vector<std::vector<std::string>>& rivals);

}  // namespace sentrec
