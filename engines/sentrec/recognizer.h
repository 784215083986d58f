// The sentence recognizer: which expected sentence a take is, where its
// words lie, how well each was said, the take's pitch contour and how well
// the sentence's end moved as asked. The result arrays belong to the
// recognizer and stay valid until its next recognition.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"
#include "engines/phonetics/letter_to_sound.h"
#include "lexicon.h"
#include "sentrec/sentrec.h"

namespace sentrec {

class Recognizer {
 public:
  // Probabilities per phone of the phone loops (see README.md).
  static constexpr double kRejectionPhoneProbability = 0.01;
  static constexpr double kWordLoopPhoneProbability = 0.003;
  // Probability at which a word's rival, the free loop's phones over its
  // aligned frames, is entered (see rival_phones.h). On the quality
  // benchmark 3e-6 caught 91.0 % of substituted words with 4.0 % of correct
  // words flagged; 1e-5 caught 92.4 % and flagged 5.2 %, 1e-6 90.3 % and 3.1 %.
  static constexpr double kRivalProbability = 3e-6;
  // The highest score of a word whose loop or rival won.
  static constexpr int32_t kReplacedWordCeiling = 20;
  // Below this score a word counts as not said (the flag threshold): a take
  // in which more than half the words score below it is another sentence.
  static constexpr int32_t kSaidWordScore = 50;

  // Null when the decoder cannot start from the settings in `dataFolder`.
  static std::unique_ptr<Recognizer> start(const std::string& dataFolder);

  bool addPronunciation(const std::string& word, const std::string& phones) {
    return lexicon_.addPronunciation(word, phones);
  }
  void recognise(const SentrecRequest& request, SentrecResult& result);

 private:
  explicit Recognizer(std::unique_ptr<Decoder> decoder)
      : decoder_(std::move(decoder)), lexicon_(*decoder_, letterToSound_) {}
  std::vector<std::vector<std::string>> sentenceWords(const SentrecRequest& request);
  // Makes the grammar of `sentences` the sentence search's, unless it is already.
  bool useSentences(const std::vector<std::vector<std::string>>& sentences);

  std::unique_ptr<Decoder> decoder_;
  quillo::phonetics::LetterToSound letterToSound_;
  Lexicon lexicon_;
  std::vector<int32_t> scores_;
  std::vector<int32_t> firstFrames_;
  std::vector<int32_t> lastFrames_;
  std::vector<int32_t> pitch_;
  std::optional<std::vector<std::vector<std::string>>> installedSentences_;  // decoder words
};

}  // namespace sentrec
