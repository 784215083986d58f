// Pronunciations for words the dictionary does not know: espeak-ng's
// letter-to-sound rules for US English, its phoneme names mapped to the
// ARPAbet phones of the acoustic model, spelt as the CMU dictionary spells
// the same sounds.
#pragma once

#include <string>

namespace quillo::phonetics {

// ARPAbet phones separated by spaces for one espeak-ng phoneme name. Stress
// marks in front are ignored; a variant (a base name with marks after it,
// "t#", "O2") maps as its base name. "" for a name without phones of its own
// (";", which only marks the phoneme before it).
std::string arpabetOfEspeakPhoneme(std::string name);

// The ARPAbet phones of espeak-ng's phoneme text: names separated by '_',
// words by spaces. An r after an r-coloured vowel is the vowel's own r
// ("tourist" T UH R IH S T, "hurry" HH ER IY), and a centring diphthong
// before an r loses its schwa to it ("period" P IY R ...).
std::string arpabetOfEspeakText(const std::string& text);

class LetterToSound {
 public:
  // Starts espeak-ng once per process, with the data in "espeak-ng-data"
  // beside the module when there is one; ready() says whether it started.
  LetterToSound();
  bool ready() const { return ready_; }
  // The phones of `word`, or "" when espeak-ng gives none.
  std::string phones(const std::string& word) const;

 private:
  bool ready_ = false;
};

}  // namespace quillo::phonetics
