#include "sentence_evidence.h"

#include <algorithm>
#include <cmath>

namespace sentrec {

double goodnessAtPace(const ScoredWord& word) {
  return word.goodness + kGoodnessPerLogPace * std::log(clampedPace(word) / kOrdinaryPace);
}

SentenceEvidence sentenceEvidence(const std::vector<ScoredWord>& words) {
  SentenceEvidence evidence;
  if (words.empty()) return evidence;
  std::vector<double> goodness;
  for (const ScoredWord& w : words) goodness.push_back(goodnessAtPace(w));
  const size_t worst = size_t(std::min_element(goodness.begin(), goodness.end()) - goodness.begin());
  double sum = 0;
  int32_t frames = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i == worst && words.size() > 1) continue;
    const int32_t n = std::max<int32_t>(words[i].last - words[i].first + 1, 1);
    sum += goodness[i] * n;
    frames += n;
  }
  evidence.goodness = sum / frames;
  evidence.unfitShare = double(std::count_if(goodness.begin(), goodness.end(),
                                             [](double g) { return g < kUnfitGoodness; })) /
                        double(words.size());
  return evidence;
}

bool isAnotherSentence(const SentenceEvidence& evidence) {
  return evidence.goodness < kAnotherSentenceGoodness || evidence.unfitShare > kAnotherSentenceUnfitShare;
}

}  // namespace sentrec
