// How far apart two pronunciations sound: an edit distance over ARPAbet
// phones in which a substitution costs by the articulatory features that
// differ. Consonants: place, manner and voicing, 0.4 each (at most 1);
// vowels: steps of height and backness and a glide, 0.3 each (at most 1);
// a consonant for a vowel, an insertion or a deletion: 1. "mat" and "bat"
// (a manner) are 0.4 apart, "mat" and "bed" 1.1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sentrec {

// A phone of the acoustic model by number; kUnknownPhone for another name.
using PhoneId = uint8_t;
inline constexpr PhoneId kUnknownPhone = 0xff;
PhoneId phoneId(const std::string& phone);
// The phones of a space-separated ARPAbet text.
std::vector<PhoneId> phoneIds(const std::string& phones);

bool isVowel(PhoneId phone);
double substitutionCost(PhoneId a, PhoneId b);
double pronunciationDistance(const std::vector<PhoneId>& a, const std::vector<PhoneId>& b);

// Whether two pronunciations differ in more than their vowels: of the same
// length, with every differing position a vowel in both, they do not.
bool differInAConsonant(const std::vector<PhoneId>& a, const std::vector<PhoneId>& b);

}  // namespace sentrec
