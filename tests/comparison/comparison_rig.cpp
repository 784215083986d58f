#include "comparison_rig.h"

#include <filesystem>
#include <sstream>

namespace quillo::testing {

std::string plainGrammar(const std::string& sentence) {
  std::istringstream words(sentence);
  std::string grammar;
  for (std::string w; words >> w;) grammar += w + "() ";
  return grammar;
}

ComparisonRig::ComparisonRig(const std::string& dataFolder)
    : recordings_(rig_.access), comparer_(rig_.take, rig_.moduleFolder, recordings_) {
  std::error_code ignored;  // without the data folder the comparisons fail, and say so
  std::filesystem::create_directory_symlink(dataFolder, rig_.folder.path() / "English_8k", ignored);
  comparer_.CMPInit();
}

ComparisonRig::~ComparisonRig() { comparer_.CMPRelease(); }

void ComparisonRig::setReference(const std::string& sentence, const Voice& teacher) {
  writeWav(rig_.folder / "teacher.wav", speak(sentence, teacher, recorded(8000)), 8000);
}

Scores ComparisonRig::compare(const std::string& sentence, const std::string& spoken, const Voice& learner) {
  return compareTake(plainGrammar(sentence), speak(spoken, learner, recorded(16000)));
}

Scores ComparisonRig::compareTake(const std::string& grammar, const std::vector<int16_t>& take16k) {
  Scores s;
  if (!comparer_.CMPInput(grammar, "teacher.wav")) return s;
  rig_.recordSamples(take16k);
  s.compared = comparer_.CMPDoASR();
  s.accuracy = comparer_.CMPGetAccuracyScore();
  s.pitch = comparer_.CMPGetPitchScore();
  s.speed = comparer_.CMPGetSpeedScore();
  for (int32_t i = 0; i < comparer_.CMPGetWordCount(); ++i) s.words.push_back(comparer_.CMPGetWordScore(i));
  return s;
}

}  // namespace quillo::testing
