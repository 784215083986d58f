// The grammars a take is decoded against. The sentence grammar holds each
// expected sentence as the chain of its words and nothing else: it finds
// the sentence that fits best and, in the same path, where its words lie.
// Whether the take is that sentence at all is judged afterwards, per frame,
// against the free phone loop (sentence_evidence.h): a loop of phones beside
// the sentences, at a cost per phone, had won over slow speech, which spends
// more frames on each phone. Silence and noise fillers may sit between any
// two words (the decoder inserts them).
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace sentrec {

// The phones of the acoustic model that the phone loops go through.
const std::vector<std::string>& loopPhones();
// The decoder word that stands for one phone of a loop.
std::string loopPhoneWord(const std::string& phone);
bool isLoopPhoneWord(const std::string& word);

// Adds the loop phones' words to the decoder; false when one is refused.
bool addLoopPhoneWords(Decoder& decoder);

// Installs the free phone loop, any sequence of phones at no cost, as the
// search Decoder::kPhoneLoopSearch.
bool installPhoneLoop(Decoder& decoder);

// Installs the grammar of `sentences` (decoder words each; empty ones are
// left out) as the search Decoder::kSentenceSearch, under wide pruning: the
// four sentences keep few paths alive, and a sentence whose words were said
// slowly or poorly must still reach its end.
bool installSentenceGrammar(Decoder& decoder, const std::vector<std::vector<std::string>>& sentences);

}  // namespace sentrec
