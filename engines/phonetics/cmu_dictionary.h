// The CMU pronouncing dictionary as a read-only table: word -> ARPAbet phones.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace quillo::phonetics {

class CmuDictionary {
 public:
  // Reads a file of "word PH ON ES" lines. Alternatives ("word(2)") are
  // skipped: the first pronunciation of each word is kept. An unreadable
  // file gives an empty dictionary (loaded() false).
  explicit CmuDictionary(const std::string& path);
  CmuDictionary() = default;

  bool loaded() const { return !entries_.empty(); }
  // The phones of `word` (looked up in lower case), or "" when absent.
  std::string phones(std::string_view word) const;

 private:
  std::unordered_map<std::string, std::string> entries_;
};

// `word` in lower case (ASCII letters only; other bytes stay).
std::string lowerCase(std::string_view word);

}  // namespace quillo::phonetics
