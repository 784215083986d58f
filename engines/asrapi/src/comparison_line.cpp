/*
 * Compares a learner's take with a reference recording of the same sentence and keeps the word
 * results for a later call. Both recordings are resampled, analysed and warped onto each other,
 * then the sentence is aligned to each by the decoder. compare fills the text and scores and
 * replaces the stored results; fillWords then copies those results out without decoding again.
 */
#include "comparison_line.h"

#include <algorithm>
#include <cstring>

#include "goodness.h"
#include "pcm_file.h"
#include "phonetics/pronouncer.h"
#include "resampling.h"
#include "time_warping.h"

namespace asrapi {
namespace {

constexpr int kInputRate = 8000;
constexpr int kAnalysisRate = 16000;

// `text` into a fixed buffer, cut to fit with its NUL.
template <size_t N>
void copyText(char (&buffer)[N], const std::string& text) {
  // At most N - 1 bytes are copied, so a 256-byte buffer holds 255 and the NUL.
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

// Settings and dictionary are held by reference and must outlive the line.
ComparisonLine::ComparisonLine(const EngineSettings& settings, const quillo::phonetics::CmuDictionary& dictionary)
    : settings_(settings), dictionary_(dictionary), decoder_(settings) {}

void ComparisonLine::compare(const std::vector<SentenceWord>& sentence, const std::string& referencePath,
                             const std::vector<int16_t>& take, AsrResult& result) {
  // Old results go first, so a failed comparison leaves nothing for fillWords to copy.
  words_.clear();
  results_.clear();
  result.wordNumber = ASRAPI_FAILED;
  result.accuracy = result.pitch = result.speed = 0;
  result.text[0] = '\0';
  if (!compareInto(sentence, referencePath, take, result)) {
    words_.clear();
    results_.clear();
    result.wordNumber = ASRAPI_FAILED;
    result.accuracy = result.pitch = result.speed = 0;
  }
}

// Every failing return comes before words_, results_ or the result is written.
bool ComparisonLine::compareInto(const std::vector<SentenceWord>& sentence, const std::string& referencePath,
                                 const std::vector<int16_t>& take, AsrResult& result) {
  const auto reference8k = readPcm16(referencePath);
  if (!reference8k || take.empty()) return false;
  const std::vector<int16_t> reference = resample(*reference8k, kInputRate, kAnalysisRate);
  const std::vector<int16_t> learner = resample(take, kInputRate, kAnalysisRate);

  const Utterance ref = analysis_.analyse(reference);
  const Utterance got = analysis_.analyse(learner);
  if (ref.size() == 0 || got.size() == 0) return false;

  const int longer = std::max(ref.size(), got.size());
  // The band grows with the longer recording but never drops below bandFrames: with a fraction of
  // 0.1 and a minimum of 20, 500 frames give 50 and 100 frames give 20.
  const int halfWidth = std::max(settings_.bandFrames, static_cast<int>(settings_.bandFraction * longer));
  const WarpPath path = warp(ref.frames, got.frames, halfWidth);
  if (path.steps.empty()) return false;

  const quillo::phonetics::Pronouncer pronouncer(dictionary_);
  std::vector<std::string> phones;
  for (const SentenceWord& w : sentence) phones.push_back(pronouncer.phones(w.word, w.pronunciation));
  const std::vector<Segment> referenceWords = wordsOf(decoder_.align(phones, reference));
  // Without every word placed on the reference there is nothing to measure the take against, so
  // the comparison fails.
  if (referenceWords.size() != sentence.size()) return false;

  // The sentence forced onto the take and weighed against the free phone
  // loop; a take that does not hold the sentence may not align at all, and
  // then has only its spectral agreement, its words carried over from the
  // reference and scored 0.
  const Calibration& c = settings_.calibration;
  const std::vector<Segment> takeAlignment = decoder_.align(phones, learner);
  const std::vector<Segment> takeWords = wordsOf(takeAlignment);
  int32_t accuracy = spectralScore(path, c);
  int32_t speed = 0;
  if (takeAlignment.empty()) {
    results_ = warpedWordResults(referenceWords, path, ref, got);
  } else {
    // Both decodings run over the same samples, so their frame numbers agree.
    const Goodness g = goodness(takeAlignment, decoder_.phoneLoop(learner));
    // The alignment can only raise the accuracy above the spectral score, never lower it.
    accuracy = std::max(accuracy, calibrated(g.sentence, c.accuracyFull, c.accuracyZero));
    results_ = alignedWordResults(takeWords, g.words, c);
    speed = speedScore(wordSpanFrames(referenceWords), wordSpanFrames(takeWords), c);
  }
  std::string text;
  for (const SentenceWord& w : sentence) {
    words_.push_back(w.word);
    text += w.word + ' ';
  }
  copyText(result.text, text);
  result.wordNumber = static_cast<int32_t>(results_.size());
  result.accuracy = accuracy;
  // Pitch and speed are gated by the accuracy, so it must be final by this point.
  result.pitch = gated(pitchScore(path, ref, got, c), accuracy, c);
  result.speed = gated(speed, accuracy, c);
  return true;
}

// Entry i of words_ belongs to entry i of results_. The arrays given must have room for the word
// number reported by the last compare; their size is not checked here.
void ComparisonLine::fillWords(AsrResult& result) const {
  for (size_t i = 0; i < results_.size(); ++i) {
    if (result.words != nullptr) {
      AsrWordRecord& record = result.words[i];
      record.score = results_[i].score;
      copyText(record.word, words_[i]);
      record.firstFrame = results_[i].firstFrame;
      record.lastFrame = results_[i].lastFrame;
    }
    if (result.firstFrames != nullptr) result.firstFrames[i] = results_[i].firstFrame;
    if (result.lastFrames != nullptr) result.lastFrames[i] = results_[i].lastFrame;
  }
}

}  // namespace asrapi
