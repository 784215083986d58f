/*
 * Turns sentences into synthesised recordings, runs them through the control's comparer and
 * collects its scores. Construction lays the data folder into a temporary module folder and then
 * starts the comparer, which stays up until the rig is destroyed. A reference is written as
 * teacher.wav into that folder and stays there until the next one replaces it, so it has to be set
 * before a comparison. A comparison passes the grammar first, then records the take, runs the
 * engine and reads the scores.
 */
#include "comparison_rig.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace quillo::testing {

std::string plainGrammar(const std::string& sentence) {
  std::istringstream words(sentence);
  std::string grammar;
  for (std::string w; words >> w;) grammar += w + "() ";
  return grammar;
}

void layOutDataFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& moduleFolder) {
  namespace fs = std::filesystem;
  // With an error code the link reports failure instead of throwing, so a refused link leads on to
  // the copy below.
  std::error_code error;
  fs::create_directory_symlink(dataFolder, moduleFolder / "English_8k", error);
  if (!error) return;
  fs::copy(dataFolder, moduleFolder / "English_8k", fs::copy_options::recursive, error);
  const fs::path settings = moduleFolder / "English_8k" / "asrapi.ini";
  std::ifstream in(settings, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the same file is opened again for truncation; Windows may refuse to rewrite a
  // file that is still open.
  in.close();
  const std::string relative = "..\\EN\\";
  // "EN" lies beside the data folder, hence the parent path. The closing backslash is added by
  // hand so that the file name in the setting follows on directly.
  const std::string full = (fs::absolute(dataFolder, error).parent_path() / "EN").string() + "\\";
  for (size_t at; (at = text.find(relative)) != std::string::npos;) text.replace(at, relative.size(), full);
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << text;
}

ComparisonRig::ComparisonRig(const std::string& dataFolder)
    : recordings_(rig_.access), comparer_(rig_.take, rig_.moduleFolder, recordings_) {
  // Must come before CMPInit, so that the engine's settings are already in the module folder when
  // the comparer starts.
  layOutDataFolder(dataFolder, rig_.folder.path());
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
  // A refused grammar returns the default scores: not compared, all zero and no words.
  if (!comparer_.CMPInput(grammar, "teacher.wav")) return s;
  rig_.recordSamples(take16k);
  s.compared = comparer_.CMPDoASR();
  // The scores are read even if the comparison failed, so a caller has to check `compared` before
  // trusting them.
  s.accuracy = comparer_.CMPGetAccuracyScore();
  s.pitch = comparer_.CMPGetPitchScore();
  s.speed = comparer_.CMPGetSpeedScore();
  for (int32_t i = 0; i < comparer_.CMPGetWordCount(); ++i) s.words.push_back(comparer_.CMPGetWordScore(i));
  return s;
}

}  // namespace quillo::testing
