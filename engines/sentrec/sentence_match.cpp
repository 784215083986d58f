/*
 * Compares whole word lists in order, so of duplicate sentences the lowest index wins; empty
 * sentences are skipped, and an empty path matches none.
 */
#include "sentence_match.h"

namespace sentrec {

int32_t matchSentence(const std::vector<std::vector<std::string>>& sentences, const std::vector<std::string>& heard) {
  for (size_t k = 0; k < sentences.size(); ++k)
    if (!sentences[k].empty() && sentences[k] == heard) return int32_t(k);
  return -1;
}

}  // namespace sentrec
