#include "letter_to_sound.h"

#include <espeak-ng/speak_lib.h>

#include "platform/system/module_path.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

namespace quillo::phonetics {

namespace {

// espeak-ng's US English phoneme names and the nearest ARPAbet phones, as
// the CMU dictionary writes them: the glottal stop stands for a t ("button"
// B AH T AH N), a syllabic consonant has its schwa ("n-" AH N), and the
// centring diphthongs without r ("i@" in "idea", "aI@" in "lion") end in AH.
const std::map<std::string, std::string>& phonemeTable() {
  static const std::map<std::string, std::string> table = {
      {"a", "AE"},      {"aa", "AE"},    {"a#", "AH"},    {"A:", "AA"},     {"A", "AA"},
      {"A@", "AA R"},   {"aI", "AY"},    {"aI@", "AY AH"}, {"aI3", "AY ER"}, {"aU", "AW"},
      {"aU@", "AW AH"}, {"@", "AH"},     {"@2", "AH"},    {"@5", "AH"},     {"@L", "AH L"},
      {"@r", "ER"},     {"3", "ER"},     {"3:", "ER"},    {"e", "EH"},      {"E", "EH"},
      {"e@", "EH R"},   {"eI", "EY"},    {"i", "IY"},     {"i:", "IY"},     {"i@", "IY AH"},
      {"i@3", "IY R"},  {"I", "IH"},     {"I#", "IH"},    {"I2", "IH"},     {"0", "AA"},
      {"O", "AO"},      {"O:", "AO"},    {"O2", "AO"},    {"O@", "AO R"},   {"o@", "AO R"},
      {"oU", "OW"},     {"o", "OW"},     {"OI", "OY"},    {"U", "UH"},      {"u:", "UW"},
      {"u", "UW"},      {"U@", "UH R"},  {"V", "AH"},     {"p", "P"},       {"b", "B"},
      {"t", "T"},       {"t#", "T"},     {"*", "T"},      {"d", "D"},       {"d#", "D"},
      {"k", "K"},       {"x", "K"},      {"g", "G"},      {"f", "F"},       {"v", "V"},
      {"T", "TH"},      {"D", "DH"},     {"s", "S"},      {"z", "Z"},       {"S", "SH"},
      {"Z", "ZH"},      {"h", "HH"},     {"m", "M"},      {"m-", "AH M"},   {"n", "N"},
      {"n-", "AH N"},   {"N", "NG"},     {"l", "L"},      {"l-", "AH L"},   {"r", "R"},
      {"r-", "R"},      {"w", "W"},      {"j", "Y"},      {"tS", "CH"},     {"dZ", "JH"},
      {"?", "T"},       {";", ""},
  };
  return table;
}

std::vector<std::string> split(const std::string& phones) {
  std::vector<std::string> out;
  std::istringstream in(phones);
  for (std::string p; in >> p;) out.push_back(p);
  return out;
}

// The phones of a word, phoneme by phoneme, an r joined with the vowel
// before it.
class Spelling {
 public:
  void append(std::vector<std::string> next) {
    if (!phones_.empty() && !next.empty() && next.front() == "R") {
      const std::string& last = phones_.back();
      if (last == "R" || last == "ER") next.erase(next.begin());
      else if (last == "AH" && lastPhonemeSize_ > 1) phones_.pop_back();  // a centring diphthong
    }
    lastPhonemeSize_ = next.size();
    phones_.insert(phones_.end(), next.begin(), next.end());
  }
  std::string text() const {
    std::string joined;
    for (const std::string& p : phones_) joined += (joined.empty() ? "" : " ") + p;
    return joined;
  }

 private:
  std::vector<std::string> phones_;
  size_t lastPhonemeSize_ = 0;
};

}  // namespace

std::string arpabetOfEspeakPhoneme(std::string name) {
  while (!name.empty() && (name.front() == '\'' || name.front() == ',' || name.front() == '%' ||
                           name.front() == '='))
    name.erase(0, 1);
  const auto& table = phonemeTable();
  // Variants carry marks after the base name ("t#", "r-", "O2"): drop them one
  // by one until a known name remains.
  while (!name.empty()) {
    if (const auto it = table.find(name); it != table.end()) return it->second;
    name.pop_back();
  }
  return "";
}

std::string arpabetOfEspeakText(const std::string& text) {
  Spelling spelling;
  std::string name;
  auto flush = [&] {
    if (!name.empty()) spelling.append(split(arpabetOfEspeakPhoneme(name)));
    name.clear();
  };
  for (const char c : text) {
    if (c == '_' || c == ' ' || c == '\n') flush();
    else name += c;
  }
  flush();
  return spelling.text();
}

namespace {

// The folder of the module this code is linked into, without its trailing
// separator, when "espeak-ng-data" lies there; else "", and espeak-ng takes
// its data from its own settings or the system's copy.
std::string dataParentFolder() {
  std::string folder = quillo::platform::folderOf(quillo::platform::modulePathOf(
      reinterpret_cast<const void*>(&arpabetOfEspeakText)));
  if (folder.size() > 1) folder.pop_back();
  std::error_code ignored;
  return std::filesystem::is_directory(std::filesystem::path(folder) / "espeak-ng-data", ignored) ? folder : "";
}

}  // namespace

LetterToSound::LetterToSound() {
  static const bool started = [] {
    const std::string folder = dataParentFolder();
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, folder.empty() ? nullptr : folder.c_str(),
                          espeakINITIALIZE_DONT_EXIT) < 0)
      return false;
    return espeak_SetVoiceByName("en-us") == EE_OK;
  }();
  ready_ = started;
}

std::string LetterToSound::phones(const std::string& word) const {
  if (!ready_) return "";
  std::string text;
  const void* cursor = word.c_str();
  while (cursor) {
    const char* clause = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8, '_' << 8);
    if (clause) text += std::string(clause) + " ";
  }
  return arpabetOfEspeakText(text);
}

}  // namespace quillo::phonetics
