#include "sentence_evidence.h"

#include <algorithm>

namespace sentrec {

SentenceEvidence sentenceEvidence(const std::vector<ScoredWord>& words) {
  SentenceEvidence evidence;
  if (words.empty()) return evidence;
  const auto worst = std::min_element(words.begin(), words.end(),
                                      [](const ScoredWord& a, const ScoredWord& b) { return a.goodness < b.goodness; });
  double sum = 0;
  int32_t frames = 0;
  for (auto w = words.begin(); w != words.end(); ++w) {
    if (w == worst && words.size() > 1) continue;
    const int32_t n = std::max<int32_t>(w->last - w->first + 1, 1);
    sum += w->goodness * n;
    frames += n;
  }
  evidence.goodness = sum / frames;
  evidence.unfitShare = double(std::count_if(words.begin(), words.end(),
                                             [](const ScoredWord& w) { return w.goodness < kUnfitGoodness; })) /
                        double(words.size());
  return evidence;
}

bool isAnotherSentence(const SentenceEvidence& evidence) {
  return evidence.goodness < kAnotherSentenceGoodness || evidence.unfitShare > kAnotherSentenceUnfitShare;
}

}  // namespace sentrec
