/*
 * Measures how far apart two pronunciations are. Phone names become indexes into kPhones, whose
 * features give the price of one phone for another, and pronunciationDistance finds the cheapest
 * way to edit one sequence into the other with those prices. Names not in the table share
 * kUnknownPhone, which lies past the table's end, so each lookup by number checks the range first.
 */
#include "phone_distance.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

namespace sentrec {

namespace {

// Consonants: place (0 labial .. 7 glottal), manner (0 stop, 1 fricative,
// 2 nasal, 3 affricate, 4 approximant), voiced. Vowels: height (0 high ..
// 3 low), backness (0 front, 1 central, 2 back), glide (a diphthong or
// r-colouring).
struct Features {
  const char* name;
  bool vowel;
  // The meaning of these depends on `vowel`, so they may be compared only between two vowels or
  // two consonants.
  int8_t a, b, c;
};

// A phone's position here is its PhoneId, so the table must stay shorter than kUnknownPhone.
constexpr std::array<Features, 39> kPhones = {{
    {"AA", true, 3, 2, 0}, {"AE", true, 3, 0, 0}, {"AH", true, 2, 1, 0}, {"AO", true, 2, 2, 0},
    {"AW", true, 3, 1, 1}, {"AY", true, 3, 0, 1}, {"B", false, 0, 0, 1},  {"CH", false, 4, 3, 0},
    {"D", false, 3, 0, 1}, {"DH", false, 2, 1, 1}, {"EH", true, 2, 0, 0}, {"ER", true, 2, 1, 1},
    {"EY", true, 2, 0, 1}, {"F", false, 1, 1, 0},  {"G", false, 6, 0, 1},  {"HH", false, 7, 1, 0},
    {"IH", true, 1, 0, 0}, {"IY", true, 0, 0, 0},  {"JH", false, 4, 3, 1}, {"K", false, 6, 0, 0},
    {"L", false, 3, 4, 1}, {"M", false, 0, 2, 1},  {"N", false, 3, 2, 1},  {"NG", false, 6, 2, 1},
    {"OW", true, 2, 2, 1}, {"OY", true, 2, 2, 1},  {"P", false, 0, 0, 0},  {"R", false, 4, 4, 1},
    {"S", false, 3, 1, 0}, {"SH", false, 4, 1, 0}, {"T", false, 3, 0, 0},  {"TH", false, 2, 1, 0},
    {"UH", true, 1, 2, 0}, {"UW", true, 0, 2, 0},  {"V", false, 1, 1, 1},  {"W", false, 0, 4, 1},
    {"Y", false, 5, 4, 1}, {"Z", false, 3, 1, 1},  {"ZH", false, 4, 1, 1},
}};

constexpr double kConsonantFeature = 0.4;
constexpr double kVowelStep = 0.3;

}  // namespace

PhoneId phoneId(const std::string& phone) {
  for (size_t i = 0; i < kPhones.size(); ++i)
    if (phone == kPhones[i].name) return PhoneId(i);
  return kUnknownPhone;
}

// An unknown name still takes a place in the result, so the length and the positions of the other
// phones hold.
std::vector<PhoneId> phoneIds(const std::string& phones) {
  std::vector<PhoneId> ids;
  std::istringstream in(phones);
  std::string phone;
  while (in >> phone) ids.push_back(phoneId(phone));
  return ids;
}

bool isVowel(PhoneId phone) { return phone < kPhones.size() && kPhones[phone].vowel; }

// Consonant features are categories and count only as equal or not, while vowel height and
// backness count by steps. M for B differs in manner alone: 0.4. AA for IY is 3 steps of height
// and 2 of backness, 1.5, cut to 1.
double substitutionCost(PhoneId a, PhoneId b) {
  if (a == b) return 0;
  if (a >= kPhones.size() || b >= kPhones.size()) return 1;
  const Features& x = kPhones[a];
  const Features& y = kPhones[b];
  if (x.vowel != y.vowel) return 1;
  if (!x.vowel) return std::min(1.0, kConsonantFeature * ((x.a != y.a) + (x.b != y.b) + (x.c != y.c)));
  return std::min(1.0, kVowelStep * (std::abs(x.a - y.a) + std::abs(x.b - y.b) + (x.c != y.c)));
}

double pronunciationDistance(const std::vector<PhoneId>& a, const std::vector<PhoneId>& b) {
  std::vector<double> before(b.size() + 1), row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) before[j] = double(j);
  for (size_t i = 1; i <= a.size(); ++i) {
    row[0] = double(i);
    for (size_t j = 1; j <= b.size(); ++j)
      row[j] = std::min({before[j] + 1, row[j - 1] + 1, before[j - 1] + substitutionCost(a[i - 1], b[j - 1])});
    // The finished row becomes `before`, which is why the result is read from there.
    std::swap(before, row);
  }
  return before[b.size()];
}

// An unknown phone is no vowel, so a mismatch with one counts as a consonant's.
bool differInAConsonant(const std::vector<PhoneId>& a, const std::vector<PhoneId>& b) {
  if (a.size() != b.size()) return true;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && !(isVowel(a[i]) && isVowel(b[i]))) return true;
  return false;
}

}  // namespace sentrec
