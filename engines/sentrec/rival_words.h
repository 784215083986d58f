// Each word against the best of the words that sound close to it
// (neighbour_words.h), with continuous evidence. The rival search
// (rival_phones.h) tells only whether a rival won, and scores against the
// states its search keeps alive. Here the sentence is aligned once more on
// the decoder that scores every senone, each word replaced by its
// neighbours and nothing else, each the chain of its phones as the phone
// chain holds the word's own, so that each word's place holds its best
// rival; the phone chain of the sentence (phone_goodness.h), on the same
// kind of decoder, gives the word's own score over the same frames. Their
// difference per frame, the word's margin over its best rival, is positive
// where the word fits better than any word like it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"
#include "phone_goodness.h"

namespace sentrec {

// Per expected word, the phone sequences (ARPAbet, one per word) that may
// take its place: its neighbours' pronunciations; where it has none, its
// own holds the place (and it has no margin).
struct RivalWords {
  std::vector<std::vector<std::vector<std::string>>> candidates;
  std::vector<bool> hasRivals;
};

// The rivals of `words` (decoder words) from their `neighbours`, their
// phones from `phonesOf` (ARPAbet separated by spaces); a neighbour without
// phones is left out.
RivalWords rivalWords(const std::vector<std::string>& words, const std::vector<std::vector<std::string>>& neighbours,
                      const std::function<std::string(const std::string&)>& phonesOf);

// Installs the sentence with each place holding its candidates, each as
// the chain of its phones' loop words (sentence_grammar.h) as the phone
// chain has them, as Decoder::kRivalWordSearch, under wide pruning.
bool installRivalWords(Decoder& decoder, const RivalWords& rivals);

// Per word, its margin per frame over its best rival: the phone chain's
// score (`chainPath`, its words' phones in `phones`) less the rivals'
// (`rivalPath`, a decoding of that grammar), over the frames either gives
// the word. None for a word without rivals or where either path cannot be
// read as the sentence's places.
std::vector<std::optional<double>> rivalMargins(const std::vector<Segment>& rivalPath,
                                                const std::vector<Segment>& chainPath,
                                                const std::vector<std::vector<AlignedPhone>>& phones,
                                                const RivalWords& rivals, int32_t frameCount);

}  // namespace sentrec
