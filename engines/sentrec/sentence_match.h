// Reading a decoded path as one of the expected sentences. The path is the
// sentence's words in order, except that a word may be replaced by phones of
// the loop beside it; adjacent replaced words give one run of phones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sentrec {

struct SentenceMatch {
  // -1: the path reads as none of the sentences (the rejection branch won, or
  // words are missing or out of order). A path of loop phones alone reads as
  // a sentence with every word replaced; the recognizer refuses that by its
  // count of replaced words.
  int32_t sentence = -1;
  // Per word of the sentence: 0 where the word was heard, else the number
  // (from 1, in path order) of the run of loop phones that stands for it.
  std::vector<int32_t> runs;
  int32_t replacedCount() const;
};

// The first sentence that `heard` (the path's words, fillers left out)
// reads as with the fewest replaced words.
SentenceMatch matchSentence(const std::vector<std::vector<std::string>>& sentences,
                            const std::vector<std::string>& heard);

}  // namespace sentrec
