// The control's comparer over the real engine, with a module folder of its
// own whose "English_8k" is the built data folder; references and takes are
// synthesised speech.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "recordings/recordings.h"
#include "recordings_support.h"
#include "scoring/comparison/reference_comparer.h"
#include "tests/support/synthetic_speech.h"

namespace quillo::testing {

struct Scores {
  bool compared = false;
  int32_t accuracy = 0, pitch = 0, speed = 0;
  std::vector<int32_t> words;
};

class ComparisonRig {
 public:
  // `dataFolder`: the built "English_8k".
  explicit ComparisonRig(const std::string& dataFolder);
  ~ComparisonRig();

  // The sentence spoken by `teacher` as the reference "teacher.wav" (8000 Hz).
  void setReference(const std::string& sentence, const Voice& teacher);
  // `spoken` by `learner` as a 16 kHz take, compared with the reference
  // for the words of `sentence` (no pronunciations given).
  Scores compare(const std::string& sentence, const std::string& spoken, const Voice& learner);
  // The same with the take given.
  Scores compareTake(const std::string& grammar, const std::vector<int16_t>& take16k);

  scoring::ReferenceComparer& comparer() { return comparer_; }
  TakeRig& rig() { return rig_; }

 private:
  TakeRig rig_;
  recordings::Recordings recordings_;
  scoring::ReferenceComparer comparer_;
};

// The built data folder `dataFolder` as `moduleFolder`'s "English_8k": a
// link to it or, where links to folders cannot be made (Windows without the
// privilege), a copy whose settings name the recognizer's model in the built
// "EN" by its full path instead of "..\EN\" (a copy of the 36 MB model, or
// links to its files, would be held open by the engine when the folder
// goes). Without it the comparisons fail, and say so.
void layOutDataFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& moduleFolder);

// "a b" as the grammar text "a() b()": words without pronunciations.
std::string plainGrammar(const std::string& sentence);

}  // namespace quillo::testing
