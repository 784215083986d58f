// One line of the engine: its decoder and analysis, and the results of its
// last comparison, kept until the next one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "asrapi/asrapi.h"
#include "acoustic_decoder.h"
#include "comparison_scores.h"
#include "engine_settings.h"
#include "phonetics/cmu_dictionary.h"
#include "utterance_features.h"

namespace asrapi {

struct SentenceWord {
  std::string word;
  std::string pronunciation;  // as given; may be empty
};

class ComparisonLine {
 public:
  ComparisonLine(const EngineSettings& settings, const quillo::phonetics::CmuDictionary& dictionary);
  bool ready() const { return decoder_.ready() && analysis_.ready(); }

  // The first call: compares the take (8 kHz) with the reference file (raw
  // 16-bit, 8 kHz) and fills the result's text, word number and scores.
  void compare(const std::vector<SentenceWord>& sentence, const std::string& referencePath,
               const std::vector<int16_t>& take, AsrResult& result);
  // The second call: the last comparison's words into the result's records
  // and arrays (those that are not null), as many as the engine placed.
  void fillWords(AsrResult& result) const;

 private:
  // The placed words' results, or empty on any failure.
  bool compareInto(const std::vector<SentenceWord>& sentence, const std::string& referencePath,
                   const std::vector<int16_t>& take, AsrResult& result);

  const EngineSettings& settings_;
  const quillo::phonetics::CmuDictionary& dictionary_;
  AcousticDecoder decoder_;
  FeatureAnalysis analysis_;
  std::vector<std::string> words_;
  std::vector<WordResult> results_;
};

}  // namespace asrapi
