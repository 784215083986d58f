/*
 * Holds the expected sentences, runs the recognizer on a copy of the take, and copies the results
 * into its own fields for the queries. The sentences_ pointer switches the whole on and off:
 * ASRInit creates it, ASRRelease drops it. The order is ASRInit, the sentences, optionally the
 * intonations, ASRDoASR, then the queries. Word frames and pitch contour come from the same
 * recognition, and the prosody and pattern queries combine them.
 */
#include "sentence_scorer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/system/trace.h"
#include "scoring/pron_grammar/pron_grammar.h"
#include "word_pattern.h"
#include "word_prosody.h"

namespace quillo::scoring {

namespace {

constexpr int32_t kScoreBeforeResult = 10;
constexpr uint32_t kRecognizedRate = 16000;
constexpr int32_t kMinimumPitchValues = 2;

// Copies at most 1023 characters and the terminating NUL.
void copySentence(const std::string& text, std::array<char, kSentenceBytes>& out) {
  // Zeroing first supplies the NUL and removes the tail of a longer earlier sentence.
  out.fill(0);
  std::memcpy(out.data(), text.data(), std::min(text.size(), kSentenceBytes - 1));
}

}  // namespace

SentenceScorer::SentenceScorer(ScorerHost& host, audio::Take& take, const std::string& moduleFolder,
                               std::unique_ptr<SentenceRecognizer> recognizer)
    : host_(host), take_(take), moduleFolder_(moduleFolder), recognizer_(std::move(recognizer)) {}

SentenceScorer::~SentenceScorer() = default;

bool SentenceScorer::ASRInit() {
  if (ready_) return false;
  host_.clearPlayingFlag();
  const std::string dataPath = moduleFolder_ + "EN";
  host_.loadEncoder();
  platform::trace("data path: %s\n", dataPath.c_str());
  sentences_ = std::make_unique<std::array<SentenceBuffer, kMaxSentences>>();
  for (auto& buffer : *sentences_) buffer.fill(0);
  const bool ok = recognizer_->initialise(dataPath.c_str()) != 0;
  if (!ok) platform::trace("asr init failed\n");
  // Set even when initialise failed, so a later call returns false before it reaches the buffers
  // or the recognizer. ASRRelease leaves it set, which is why a released scorer cannot be started
  // again.
  ready_ = true;
  return ok;
}

void SentenceScorer::ASRRelease() {
  // A second release stops here, so the recognizer is released once.
  if (!buffersExist()) return;
  sentences_.reset();
  recognizer_->release();
  host_.clearHistory();
}

void SentenceScorer::ASRInputSentence(int32_t count, const std::string& sen1, const std::string& sen2,
                                      const std::string& sen3, const std::string& sen4) {
  if (!buffersExist()) return;
  // Only the upper end is capped; a negative count is stored as it is and turned away in
  // recognise. All texts are copied whatever the count.
  sentenceCount_ = storedCount(count);
  const std::array<const std::string*, kMaxSentences> texts = {&sen1, &sen2, &sen3, &sen4};
  for (size_t k = 0; k < texts.size(); ++k) copySentence(*texts[k], (*sentences_)[k]);
}

void SentenceScorer::ASRInputSentenceWithPron(int32_t count, const std::string& sen1,
                                              const std::string& sen2, const std::string& sen3,
                                              const std::string& sen4) {
  if (!buffersExist()) return;
  sentenceCount_ = storedCount(count);
  const std::array<const std::string*, kMaxSentences> texts = {&sen1, &sen2, &sen3, &sen4};
  for (size_t k = 0; k < texts.size(); ++k) {
    SentenceBuffer work;
    // convertGrammar writes no terminator and relies on these zeros.
    work.fill(0);
    convertGrammar(*texts[k], work);
    (*sentences_)[k] = work;
  }
}

// The joined text must fit in 1023 characters: a word whose word and space
// would pass that is left out of the sentence, and so is every word after
// it (the sentence ends at the last whole word that fits). Their
// pronunciations are still passed on.
void SentenceScorer::convertGrammar(const std::string& text, SentenceBuffer& out) {
  size_t length = 0;
  bool full = false;
  for (const GrammarItem& item : parseGrammar(text)) {
    if (item.word.size() < kRegisteredWordLimit)
      recognizer_->addPronunciation(item.word.c_str(), item.pronunciation.c_str());
    // Once set, full stays set. With 1018 characters used, a 5-letter word and its space would
    // make 1024 and is left out; a following "a" would reach only 1020 but is skipped too.
    full = full || length + item.word.size() + 1 > kSentenceBytes - 1;
    if (full) continue;
    std::memcpy(out.data() + length, item.word.data(), item.word.size());
    length += item.word.size();
    // The last word gets a space as well, so ASRGetCorrectStr returns such a sentence with a
    // trailing space.
    out[length++] = ' ';
  }
}

void SentenceScorer::ASRDoASR() {
  if (!buffersExist()) return;
  // The samples are copied under the take-store lock and recognised without it.
  std::vector<int16_t> samples;
  {
    // The early returns inside this block leave the results of the previous recognition in place.
    audio::TakeGuard guard(take_.lock());
    // A wave of no more than a header's words holds no take.
    if (!take_.hasWave() || take_.waveCount() <= audio::Take::kHeaderWords ||
        take_.header().sampleRate != kRecognizedRate)
      return;
    samples.assign(take_.samples().begin(), take_.samples().end());
  }
  recognise(samples.empty() ? nullptr : samples.data(), int32_t(samples.size()));
}

void SentenceScorer::recognise(const int16_t* samples, int32_t count) {
  // Reset before the count is checked, so a run without sentences answers score 10 and no words.
  // The contour and the intonation score keep their earlier values in that case.
  sentenceScore_ = kScoreBeforeResult;
  bestSentence_ = 0;
  wordCount_ = 0;
  wordScores_.fill(0);
  // A negative count, like 0, leaves nothing to recognise.
  if (sentenceCount_ <= 0) return;

  std::array<char*, kMaxSentences> table{};
  for (size_t k = 0; k < table.size(); ++k) table[k] = (*sentences_)[k].data();
  // The request only points into this object's buffers, so they must stay unchanged during the
  // call.
  const SentrecRequest request{samples, count, sentenceCount_, table.data(), intonations_.data()};
  SentrecResult result{};
  recognizer_->recognise(request, result);

  // Copied because the recognizer's arrays last only until its next call. Two pitch values or
  // fewer leave the contour empty; three are kept.
  contour_.clear();
  if (result.pitch && result.pitchCount > kMinimumPitchValues)
    contour_.assign(result.pitch, result.pitch + result.pitchCount);
  bestSentence_ = result.bestSentence;
  sentenceScore_ = result.sentenceScore;
  intonationScore_ = result.intonationScore;
  platform::trace("correct one:%d, sentence score:%d\n", bestSentence_, sentenceScore_);
  // With a score of 0 the word count stays 0, so validWord turns every index away; the best
  // sentence is kept.
  if (sentenceScore_ == 0) return;
  storeWords(result);
}

// A word count above 256 keeps the first 256 words; a negative one, or word
// tables missing, gives no words.
void SentenceScorer::storeWords(const SentrecResult& result) {
  const bool tables = result.wordScores && result.firstFrames && result.lastFrames;
  wordCount_ = tables ? std::clamp(result.wordCount, 0, kMaxWords) : 0;
  platform::trace("word count:%d\n", wordCount_);
  // The trace numbers words from 1, while the queries count from 0.
  for (int32_t i = 0; i < wordCount_; ++i) {
    wordScores_[size_t(i)] = result.wordScores[i];
    firstFrames_[size_t(i)] = result.firstFrames[i];
    lastFrames_[size_t(i)] = result.lastFrames[i];
    platform::trace("word %d score:%d\n", i + 1, wordScores_[size_t(i)]);
  }
}

int32_t SentenceScorer::ASRGetWordScore(int32_t index) const {
  // An index past the word count but below kMaxWords gives 0, because recognise clears all the
  // scores first.
  if (!buffersExist() || index < 0 || index >= kMaxWords) return 0;
  return wordScores_[size_t(index)];
}

std::string SentenceScorer::ASRGetCorrectStr() const {
  // bestSentence_ comes from the recognizer unchecked, so its range is tested before it is used as
  // an index.
  if (!buffersExist() || bestSentence_ < 0 || bestSentence_ >= kMaxSentences) return "";
  return (*sentences_)[size_t(bestSentence_)].data();
}

void SentenceScorer::ASRInputIntonation(int16_t nCount, float sen1, float sen2, float sen3, float sen4) {
  if (!buffersExist()) return;
  // The count can only go down: 3 sentences with nCount 2 become 2, with nCount 4 they stay 3.
  // Sentence input sets the count anew, so it has to come before this call.
  sentenceCount_ = std::min<int32_t>(sentenceCount_, nCount);
  intonations_ = {sen1, sen2, sen3, sen4};
}

std::string SentenceScorer::ASRGetWordProsody(int16_t WordID, int16_t SubWordNum) const {
  // Tested against the word count and not the table size, since the frame tables are not cleared
  // and may hold an earlier recognition's frames beyond it.
  if (!validWord(WordID)) return "";
  return wordProsody(contour_, firstFrames_[size_t(WordID)], lastFrames_[size_t(WordID)], SubWordNum);
}

std::string SentenceScorer::ASRGetWordPattern(int16_t WordID) const {
  if (!validWord(WordID)) return "";
  return wordPattern(contour_, firstFrames_[size_t(WordID)], lastFrames_[size_t(WordID)]);
}

}  // namespace quillo::scoring
