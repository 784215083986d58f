// The words of the expected sentences as decoder words. A sentence text is
// split at white space into tokens; a token is lower-cased and keeps letters,
// digits, inner apostrophes and hyphens and any non-ASCII bytes; a token left
// empty (punctuation alone) is no word. Each token's pronunciation comes, in
// this order, from the host (the latest one it added for that token), the
// dictionary, or espeak-ng's letter-to-sound rules.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"
#include "engines/phonetics/letter_to_sound.h"

namespace sentrec {

// The tokens of a sentence text, as above.
std::vector<std::string> wordTokens(const std::string& text);

// The token a decoder word stands for: a word of our own is named
// "token#n", a dictionary word is its token.
std::string tokenOf(const std::string& decoderWord);

class Lexicon {
 public:
  Lexicon(Decoder& decoder, const quillo::phonetics::LetterToSound& letterToSound)
      : decoder_(decoder), letterToSound_(letterToSound) {}

  // False when the word is no token or a phone is not one of the model's;
  // an earlier pronunciation of the word then stays in use.
  bool addPronunciation(const std::string& word, const std::string& phones);

  // One decoder word per token of `sentence`; nothing when a token has no
  // pronunciation from any source.
  std::optional<std::vector<std::string>> decoderWords(const std::string& sentence);

 private:
  std::string decoderWord(const std::string& token);

  Decoder& decoder_;
  const quillo::phonetics::LetterToSound& letterToSound_;
  std::map<std::string, std::string> byToken_;  // tokens already resolved
  int32_t added_ = 0;                           // numbers the decoder words of our own
};

}  // namespace sentrec
