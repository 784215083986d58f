// The grammar a take is decoded against: each expected sentence as a chain
// of its words, and beside them a rejection branch, a loop of single phones
// that matches any speech at a cost per phone. Silence and noise fillers may
// sit between any two words (the decoder inserts them).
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

// Installs the grammar of `sentences` (decoder words each; empty ones are
// left out) with the rejection branch at `phoneProbability` per phone.
bool installSentenceGrammar(Decoder& decoder, const std::vector<std::vector<std::string>>& sentences,
                            double phoneProbability);

}  // namespace sentrec
