#include "replacement.h"

#include <algorithm>

#include "sentence_grammar.h"

namespace sentrec {

namespace {

// The share of a word's aligned frames that loop phones must cover.
constexpr double kCoveredShare = 0.5;

bool coveredByLoopPhones(const ScoredWord& word, const std::vector<Segment>& sentencePath) {
  int32_t covered = 0;
  for (const Segment& s : sentencePath)
    if (isRejectionWord(s.word)) covered += std::max(0, std::min(s.last, word.last) - std::max(s.first, word.first) + 1);
  return covered >= kCoveredShare * (word.last - word.first + 1);
}

}  // namespace

std::vector<bool> replacedWords(const SentenceMatch& match, const std::vector<Segment>& sentencePath,
                                const std::vector<ScoredWord>& aligned) {
  const size_t n = std::min(match.runs.size(), aligned.size());
  std::vector<bool> replaced(n, false);
  for (size_t i = 0; i < n; ++i)
    replaced[i] = match.runs[i] > 0 && coveredByLoopPhones(aligned[i], sentencePath);
  // Words of one run are adjacent: settle each run on its own.
  for (size_t begin = 0; begin < n;) {
    size_t end = begin + 1;
    while (end < n && match.runs[end] == match.runs[begin]) ++end;
    if (match.runs[begin] > 0 && end - begin > 1) {
      // Every word of the run counts here, covered or not: a word that fits
      // gives the run up to any that fits worse.
      size_t worst = begin;
      bool anyMisfit = false;
      for (size_t i = begin; i < end; ++i) {
        if (aligned[i].goodness < aligned[worst].goodness) worst = i;
        anyMisfit = anyMisfit || aligned[i].goodness < kPerfectGoodness;
      }
      for (size_t i = begin; i < end; ++i)
        if (replaced[i] && aligned[i].goodness >= kPerfectGoodness) replaced[i] = !anyMisfit && i == worst;
    }
    begin = end;
  }
  return replaced;
}

}  // namespace sentrec
