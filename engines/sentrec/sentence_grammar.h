// The grammar a take is decoded against: each expected sentence as a chain
// of its words, and beside them a rejection branch, a loop of single phones
// that matches any speech at a cost per phone. Inside a sentence each word
// has such a loop beside it too, at a higher cost per phone: it wins where
// something else than the word was said, and the rest of the sentence still
// holds. Silence and noise fillers may sit between any two words (the
// decoder inserts them).
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace sentrec {

// The phones of the acoustic model that the rejection branch loops over.
const std::vector<std::string>& loopPhones();
// The decoder word that stands for one phone of the rejection branch.
std::string rejectionWord(const std::string& phone);
bool isRejectionWord(const std::string& word);

// Adds the rejection branch's words to the decoder; false when one is refused.
bool addRejectionWords(Decoder& decoder);

struct GrammarCosts {
  double rejectionPhone = 0;  // probability per phone of the whole-take rejection branch; 0 for none
  double wordPhone = 0;       // probability per phone of a loop beside a word; 0 for none
};

// Installs the free phone loop, any sequence of phones at no cost, as the
// search Decoder::kPhoneLoopSearch.
bool installPhoneLoop(Decoder& decoder);

// Installs the grammar of `sentences` (decoder words each; empty ones are
// left out) as the search Decoder::kSentenceSearch.
bool installSentenceGrammar(Decoder& decoder, const std::vector<std::vector<std::string>>& sentences,
                            const GrammarCosts& costs);

// Installs the grammar of the one sentence `words`, without loops, under
// wide pruning, as the search Decoder::kAlignmentSearch: it aligns the words
// to the take.
bool installAlignment(Decoder& decoder, const std::vector<std::string>& words);

}  // namespace sentrec
