// Pronunciations for words the dictionary does not know: espeak-ng's
// letter-to-sound rules for US English, its phoneme names mapped to the
// ARPAbet phones of the acoustic model.
#pragma once

#include <string>

namespace sentrec {

// ARPAbet phones separated by spaces for one espeak-ng phoneme name (stress
// marks removed); "" for a name without a counterpart (the glottal stop).
std::string arpabetOfEspeakPhoneme(std::string name);

// The ARPAbet phones of espeak-ng's phoneme text: names separated by '_',
// words by spaces.
std::string arpabetOfEspeakText(const std::string& text);

class LetterToSound {
 public:
  // Starts espeak-ng once per process; ready() says whether it started.
  LetterToSound();
  bool ready() const { return ready_; }
  // The phones of `word`, or "" when espeak-ng gives none.
  std::string phones(const std::string& word) const;

 private:
  bool ready_ = false;
};

}  // namespace sentrec
