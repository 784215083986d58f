#include "comparison_line.h"

#include <algorithm>
#include <cstring>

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
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

ComparisonLine::ComparisonLine(const EngineSettings& settings, const quillo::phonetics::CmuDictionary& dictionary)
    : settings_(settings), dictionary_(dictionary), placer_(settings) {}

void ComparisonLine::compare(const std::vector<SentenceWord>& sentence, const std::string& referencePath,
                             const std::vector<int16_t>& take, AsrResult& result) {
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
  const int halfWidth = std::max(settings_.bandFrames, static_cast<int>(settings_.bandFraction * longer));
  const WarpPath path = warp(ref.frames, got.frames, halfWidth);
  if (path.steps.empty()) return false;

  const quillo::phonetics::Pronouncer pronouncer(dictionary_);
  std::vector<std::string> phones;
  for (const SentenceWord& w : sentence) phones.push_back(pronouncer.phones(w.word, w.pronunciation));
  const std::vector<WordSpan> spans = sentence.empty() ? std::vector<WordSpan>{} : placer_.place(phones, reference);
  if (spans.size() != sentence.size()) return false;

  const Calibration& c = settings_.calibration;
  results_ = wordResults(spans, path, ref, got, c);
  std::string text;
  for (const SentenceWord& w : sentence) {
    words_.push_back(w.word);
    text += w.word + ' ';
  }
  copyText(result.text, text);
  result.wordNumber = static_cast<int32_t>(results_.size());
  result.accuracy = accuracyScore(path, c);
  result.pitch = pitchScore(path, ref, got, c);
  result.speed = speedScore(ref.size(), got.size(), c);
  return true;
}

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
