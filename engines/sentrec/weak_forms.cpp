/*
 * Goes through a fixed table and gives the decoder the pronunciations it lacks, each under the
 * first free numbered name of its word. Words must be in the decoder beforehand, since unknown
 * ones are skipped.
 */
#include "weak_forms.h"

namespace sentrec {

const std::vector<WeakForm>& weakForms() {
  static const std::vector<WeakForm> forms = {
      {"of", "AH"},         {"and", "AH N"},     {"and", "N"},        {"and", "AH N D"}, {"you", "Y AH"},
      {"your", "Y ER"},     {"at", "AH T"},      {"as", "AH Z"},      {"have", "HH AH V"}, {"have", "AH V"},
      {"has", "AH Z"},      {"had", "HH AH D"},  {"had", "AH D"},     {"do", "D AH"},    {"does", "D AH Z"},
      {"her", "ER"},        {"her", "HH AH R"},  {"his", "IH Z"},     {"him", "AH M"},   {"them", "AH M"},
      {"could", "K AH D"},  {"would", "W AH D"}, {"would", "AH D"},   {"should", "SH AH D"}, {"there", "DH ER"},
      {"were", "W AH R"},   {"some", "S AH M"},  {"he", "IY"},        {"an", "N"},       {"been", "B IH N"},
      {"into", "IH N T AH"}, {"than", "DH AH N"}, {"can", "K AH N"},  {"for", "F ER"},   {"from", "F R AH M"},
  };
  return forms;
}

namespace {

// Phones are compared as exact strings, so the table's spelling and spacing must match what the
// decoder returns. The search stops at the first unused number.
bool hasPronunciation(const Decoder& decoder, const std::string& word, const std::string& phones) {
  if (decoder.phones(word) == phones) return true;
  for (int n = 2; decoder.knows(word + "(" + std::to_string(n) + ")"); ++n)
    if (decoder.phones(word + "(" + std::to_string(n) + ")") == phones) return true;
  return false;
}

}  // namespace

void addWeakForms(Decoder& decoder) {
  for (const WeakForm& form : weakForms()) {
    if (!decoder.knows(form.word) || hasPronunciation(decoder, form.word, form.phones)) continue;
    // The free number is sought anew for each form, as an earlier form of the same word may have
    // taken one: if "and" and "and(2)" exist, the next new forms become "and(3)" and "and(4)".
    int n = 2;
    while (decoder.knows(std::string(form.word) + "(" + std::to_string(n) + ")")) ++n;
    decoder.addWord(std::string(form.word) + "(" + std::to_string(n) + ")", form.phones);
  }
}

}  // namespace sentrec
