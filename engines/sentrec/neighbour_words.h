// Common words that sound close to an expected word: rivals that tell a
// near substitution ("bat" or "bed" said for "mat") from the word itself,
// which the phone loops, weaker than whole words, often do not. The
// vocabulary is the language model's commonest words; for a word, its
// neighbours are the nearest by phone_distance.h, at most kMaxDistance
// away and at most two phones longer or shorter. Left out: the word's own
// pronunciation, the word itself, and words that differ from it only in
// their vowels (vowels vary most between accents, and a learner's accent
// is not a wrong word).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "phone_distance.h"

namespace sentrec {

struct VocabularyWord {
  std::string word;
  std::vector<PhoneId> phones;
};

class NeighbourWords {
 public:
  static constexpr size_t kMaxNeighbours = 30;
  static constexpr double kMaxDistance = 1.5;

  // `vocabulary` commonest first.
  explicit NeighbourWords(std::vector<VocabularyWord> vocabulary) : vocabulary_(std::move(vocabulary)) {}

  // The neighbours of the word `token` pronounced `phones`, nearest first
  // (the commoner first among equals); computed once per token and phones.
  const std::vector<std::string>& of(const std::string& token, const std::vector<PhoneId>& phones);

 private:
  std::vector<VocabularyWord> vocabulary_;
  std::map<std::pair<std::string, std::vector<PhoneId>>, std::vector<std::string>> known_;
};

// The `count` words of the language model at `path` with the highest
// unigram probability, commonest first: letters only, no sentence marks.
// Empty when the model cannot be read.
std::vector<std::string> commonWords(const std::string& path, size_t count);

}  // namespace sentrec
