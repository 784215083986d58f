/*
 * Maps the words of a sentence to names the decoder can search for. Text is cut into tokens, and
 * each token is resolved through byToken_, so a later sentence with the same token reuses its
 * decoder word. A pronunciation from the host is written straight into that map and so goes before
 * the dictionary and the letter-to-sound rules.
 */
#include "lexicon.h"

#include <cctype>
#include <sstream>

#include "engines/phonetics/pronouncer.h"

namespace sentrec {

namespace {

bool keeps(unsigned char c) {
  return std::isalnum(c) || c == '\'' || c == '-' || c >= 0x80;
}

// Marks are trimmed only at the ends, after the other punctuation is gone: "'Don't!" loses its
// '!', then its leading apostrophe, and gives "don't".
std::string token(const std::string& piece) {
  std::string t;
  for (const unsigned char c : piece)
    if (keeps(c)) t += char(std::tolower(c));
  while (!t.empty() && (t.front() == '\'' || t.front() == '-')) t.erase(0, 1);
  while (!t.empty() && (t.back() == '\'' || t.back() == '-')) t.pop_back();
  return t;
}

}  // namespace

std::vector<std::string> wordTokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream in(text);
  std::string piece;
  while (in >> piece)
    if (std::string t = token(piece); !t.empty()) tokens.push_back(t);
  return tokens;
}

// Without a '#', find gives npos and substr returns the whole word.
std::string tokenOf(const std::string& decoderWord) { return decoderWord.substr(0, decoderWord.find('#')); }

bool Lexicon::addPronunciation(const std::string& word, const std::string& phones) {
  const auto tokens = wordTokens(word);
  if (tokens.size() != 1) return false;
  // Our own words carry a '#', which no token has, so they never meet a
  // dictionary word or one another.
  const std::string name = tokens[0] + "#" + std::to_string(++added_);
  if (!decoder_.addWord(name, quillo::phonetics::normalisedArpabet(phones))) return false;
  byToken_[tokens[0]] = name;
  return true;
}

std::string Lexicon::decoderWord(const std::string& token) {
  if (const auto it = byToken_.find(token); it != byToken_.end()) return it->second;
  std::string name;
  if (decoder_.knows(token)) {
    name = token;
  } else {
    // The number is spent even when the decoder refuses the word, so no name is used twice. A
    // failure is not stored in byToken_, so the token is tried again next time.
    const std::string candidate = token + "#" + std::to_string(++added_);
    if (decoder_.addWord(candidate, letterToSound_.phones(token))) name = candidate;
  }
  if (!name.empty()) byToken_[token] = name;
  return name;
}

std::optional<std::vector<std::string>> Lexicon::decoderWords(const std::string& sentence) {
  std::vector<std::string> words;
  for (const std::string& t : wordTokens(sentence)) {
    std::string w = decoderWord(t);
    if (w.empty()) return std::nullopt;
    words.push_back(std::move(w));
  }
  return words;
}

}  // namespace sentrec
