// The sentence scorer: the expected sentences, one recognition of the take
// against them through the sentence recognizer, and its results (best
// sentence, sentence and word scores, word frames, pitch contour,
// intonation) for the host's queries.
//
// Before ASRInit and after ASRRelease the sentence buffers do not exist:
// every other method then does nothing and answers 0, FALSE or "". Once
// released, the scorer stays released for the life of the control.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/take.h"
#include "pitch_contour.h"
#include "scorer_host.h"
#include "sentence_recognizer.h"

namespace quillo::scoring {

inline constexpr int32_t kMaxSentences = SENTREC_MAX_SENTENCES;
inline constexpr size_t kSentenceBytes = SENTREC_SENTENCE_BYTES;
inline constexpr int32_t kMaxWords = SENTREC_MAX_WORDS;
// Words of this length or more keep their place in a grammar sentence but
// their pronunciation is not passed on.
inline constexpr size_t kRegisteredWordLimit = 20;

class SentenceScorer {
 public:
  // `moduleFolder` ends with a separator and is read at each ASRInit.
  SentenceScorer(ScorerHost& host, audio::Take& take, const std::string& moduleFolder,
                 std::unique_ptr<SentenceRecognizer> recognizer = makeSentrec());
  ~SentenceScorer();
  SentenceScorer(const SentenceScorer&) = delete;
  SentenceScorer& operator=(const SentenceScorer&) = delete;

  bool ASRInit();
  void ASRRelease();
  void ASRInputSentence(int32_t count, const std::string& sen1, const std::string& sen2,
                        const std::string& sen3, const std::string& sen4);
  void ASRInputSentenceWithPron(int32_t count, const std::string& sen1, const std::string& sen2,
                                const std::string& sen3, const std::string& sen4);
  void ASRDoASR();
  int32_t ASRGetCorrectOne() const { return buffersExist() ? bestSentence_ : 0; }
  int32_t ASRGetScore() const { return buffersExist() ? sentenceScore_ : 0; }
  int32_t ASRGetWordCount() const { return buffersExist() ? wordCount_ : 0; }
  int32_t ASRGetWordScore(int32_t index) const;
  std::string ASRGetCorrectStr() const;

  void ASRInputIntonation(int16_t nCount, float sen1, float sen2, float sen3, float sen4);
  int32_t ASRGetIntonationScore() const { return buffersExist() ? intonationScore_ : 0; }
  std::string ASRGetWordProsody(int16_t WordID, int16_t SubWordNum) const;
  std::string ASRGetWordPattern(int16_t WordID) const;

  // State for tests.
  bool recognizerReady() const { return ready_; }
  int32_t sentenceCount() const { return sentenceCount_; }
  const PitchContour& pitchContour() const { return contour_; }
  int32_t wordFirstFrame(int32_t i) const { return firstFrames_[size_t(i)]; }
  int32_t wordLastFrame(int32_t i) const { return lastFrames_[size_t(i)]; }

 private:
  using SentenceBuffer = std::array<char, kSentenceBytes>;

  bool buffersExist() const { return sentences_ != nullptr; }
  bool validWord(int32_t index) const { return buffersExist() && index >= 0 && index < wordCount_; }
  static int32_t storedCount(int32_t count) { return count > kMaxSentences ? kMaxSentences : count; }
  void convertGrammar(const std::string& text, SentenceBuffer& out);
  void recognise(const int16_t* samples, int32_t count);
  void storeWords(const SentrecResult& result);

  ScorerHost& host_;
  audio::Take& take_;
  const std::string& moduleFolder_;
  std::unique_ptr<SentenceRecognizer> recognizer_;
  bool ready_ = false;  // the recognizer ready flag: set by the first ASRInit for good

  int32_t sentenceCount_ = 0;
  std::unique_ptr<std::array<SentenceBuffer, kMaxSentences>> sentences_;
  std::array<float, kMaxSentences> intonations_{};

  int32_t bestSentence_ = 0;
  int32_t sentenceScore_ = 0;
  int32_t intonationScore_ = 0;
  int32_t wordCount_ = 0;
  std::array<int32_t, kMaxWords> wordScores_{};
  std::array<int32_t, kMaxWords> firstFrames_{};
  std::array<int32_t, kMaxWords> lastFrames_{};
  PitchContour contour_;
};

}  // namespace quillo::scoring
