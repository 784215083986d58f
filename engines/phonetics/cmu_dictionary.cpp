/*
 * Loads the dictionary file into a hash map and answers lookups from it. Loading and lookup fold
 * words through the same lowerCase, so the keys always match.
 */
#include "cmu_dictionary.h"

#include <fstream>

namespace quillo::phonetics {

std::string lowerCase(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

CmuDictionary::CmuDictionary(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    if (space == std::string::npos || space == 0) continue;
    std::string word = line.substr(0, space);
    // The check on space above guarantees a non-empty word, which back() needs.
    if (word.back() == ')') continue;
    const size_t phones = line.find_first_not_of(' ', space);
    if (phones == std::string::npos) continue;
    // emplace leaves an existing key alone, so a later duplicate, even one differing only in case,
    // is dropped.
    entries_.emplace(lowerCase(word), line.substr(phones));
  }
}

std::string CmuDictionary::phones(std::string_view word) const {
  const auto found = entries_.find(lowerCase(word));
  return found == entries_.end() ? std::string() : found->second;
}

}  // namespace quillo::phonetics
