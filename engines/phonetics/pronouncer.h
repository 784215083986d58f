// The phones for each word of a sentence: the pronunciation given with it,
// else the CMU dictionary's, else letter-to-sound rules.
#pragma once

#include <string>
#include <string_view>

#include "cmu_dictionary.h"

namespace quillo::phonetics {

class Pronouncer {
 public:
  explicit Pronouncer(const CmuDictionary& dictionary) : dictionary_(dictionary) {}

  // ARPAbet phones separated by single spaces; a given pronunciation is used
  // as it stands (upper-cased, digits of stress removed). "" when nothing
  // gives phones (a word of punctuation only).
  std::string phones(std::string_view word, std::string_view given) const;

 private:
  const CmuDictionary& dictionary_;
};

// Upper case, stress digits removed, runs of white space made single spaces.
std::string normalisedArpabet(std::string_view phones);

}  // namespace quillo::phonetics
