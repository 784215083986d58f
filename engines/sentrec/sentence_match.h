// Reading a decoded path as one of the expected sentences: the sentence
// grammar holds the sentences alone, so a path is one of them word for word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sentrec {

// The first sentence whose words are `heard` (the path's words, fillers
// left out); -1 when none is (an empty path, or a search that ended early).
int32_t matchSentence(const std::vector<std::vector<std::string>>& sentences, const std::vector<std::string>& heard);

}  // namespace sentrec
