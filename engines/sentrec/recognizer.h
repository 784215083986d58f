// The sentence recognizer: which expected sentence a take is, where its
// words lie, how well each was said, the take's pitch contour and how well
// the sentence's end moved as asked. The result arrays belong to the
// recognizer and stay valid until its next recognition.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "decoder.h"
#include "engines/phonetics/letter_to_sound.h"
#include "lexicon.h"
#include "neighbour_words.h"
#include "sentrec/sentrec.h"

namespace sentrec {

class Recognizer {
 public:
  // Probabilities at which a word's rivals are entered (see rival_phones.h):
  // the chain of the free loop's phones over its aligned frames, and each of
  // its neighbour words (README.md: the chain's chosen on learners' readings).
  static constexpr double kChainProbability = 5e-4;
  static constexpr double kNeighbourProbability = 1e-5;
  // How many of the language model's commonest words may be neighbours.
  static constexpr size_t kCommonWords = 10000;

  // Null when the decoder cannot start from the settings in `dataFolder`.
  static std::unique_ptr<Recognizer> start(const std::string& dataFolder);

  bool addPronunciation(const std::string& word, const std::string& phones) {
    return lexicon_.addPronunciation(word, phones);
  }
  void recognise(const SentrecRequest& request, SentrecResult& result);

 private:
  Recognizer(std::unique_ptr<Decoder> decoder, std::unique_ptr<Decoder> loopDecoder,
             std::unique_ptr<Decoder> phoneDecoder, std::vector<VocabularyWord> vocabulary)
      : decoder_(std::move(decoder)),
        loopDecoder_(std::move(loopDecoder)),
        phoneDecoder_(std::move(phoneDecoder)),
        lexicon_(*decoder_, letterToSound_),
        neighbours_(std::move(vocabulary)) {}
  // The free phone loop over `speech`, on its own decoder and thread; the
  // result waits for it (and so does its destruction).
  std::future<std::vector<Segment>> decodeLoop(const Cepstra& speech);
  // The phone chain of the aligned words (phone_goodness.h) over `speech`,
  // on its own decoder and thread.
  std::future<std::vector<Segment>> alignPhones(const Cepstra& speech,
                                                const std::vector<std::vector<std::string>>& wordPhones);
  // Per word of an aligned path, the phones of the pronunciation it took.
  std::vector<std::vector<std::string>> pronunciationsTaken(const std::vector<Segment>& path) const;
  std::vector<std::vector<std::string>> neighboursOf(const std::vector<std::string>& words);
  std::vector<std::vector<std::string>> sentenceWords(const SentrecRequest& request);
  // Makes the grammar of `sentences` the sentence search's, unless it is already.
  bool useSentences(const std::vector<std::vector<std::string>>& sentences);

  std::unique_ptr<Decoder> decoder_;      // the sentences, the alignment and the rivals
  std::unique_ptr<Decoder> loopDecoder_;  // the free phone loop
  std::unique_ptr<Decoder> phoneDecoder_;  // the phones of the aligned words, every senone scored
  quillo::phonetics::LetterToSound letterToSound_;
  Lexicon lexicon_;
  NeighbourWords neighbours_;
  std::vector<int32_t> scores_;
  std::vector<int32_t> firstFrames_;
  std::vector<int32_t> lastFrames_;
  std::vector<int32_t> pitch_;
  std::optional<std::vector<std::vector<std::string>>> installedSentences_;  // decoder words
};

}  // namespace sentrec
