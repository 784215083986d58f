/*
 * Condenses a sentence's word scores and the speech left beside it into two numbers, and judges
 * from them whether the take was another sentence. speechBesideWords supplies the stretches,
 * goodnessAtPace evens out slow speech, sentenceEvidence combines both, and isAnotherSentence
 * applies the limits.
 */
#include "sentence_evidence.h"

#include <algorithm>
#include <cmath>

namespace sentrec {

double goodnessAtPace(const ScoredWord& word) {
  // The maximum keeps the logarithm at 0 or above, so a fast word is left as it is. At twice the
  // ordinary pace value a word gains 15 * ln 2, about 10.4: -30 becomes -19.6 and no longer counts
  // as unfit.
  return word.goodness + kGoodnessPerLogPace * std::log(std::max(clampedPace(word), kOrdinaryPace) / kOrdinaryPace);
}

std::vector<Stretch> speechBesideWords(const std::vector<Segment>& path, const std::vector<double>& loopFrameScores) {
  const auto isWord = [](const Segment& s) { return !s.filler; };
  const auto first = std::find_if(path.begin(), path.end(), isWord);
  // The base of the reverse iterator is the position just after the last word, so fillers between
  // words are never visited.
  const auto last = std::find_if(path.rbegin(), path.rend(), isWord).base();
  std::vector<Stretch> speech;
  const auto add = [&](const Segment& s) {
    if (s.frames() <= 0) return;
    const double goodness = (s.acousticScore - loopScoreOver(s, loopFrameScores)) / s.frames();
    if (goodness < kSpeechInFiller) speech.push_back({s.frames(), goodness});
  };
  // Without this, both ranges below would span the whole path and add each filler twice.
  if (first == path.end()) return speech;  // no word: nothing is beside one
  std::for_each(path.begin(), first, add);
  std::for_each(last, path.end(), add);
  return speech;
}

SentenceEvidence sentenceEvidence(const std::vector<ScoredWord>& words, const std::vector<Stretch>& besideWords) {
  SentenceEvidence evidence;
  if (words.empty()) return evidence;
  std::vector<double> goodness;
  for (const ScoredWord& w : words) goodness.push_back(goodnessAtPace(w));
  const size_t worst = size_t(std::min_element(goodness.begin(), goodness.end()) - goodness.begin());
  double sum = 0;
  int32_t frames = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    // Words of 0, -10 and -40 over 20, 10 and 30 frames, with 10 frames of speech at -50 beside
    // them, give (0 - 100 - 500) / 40 = -15. The word at -40 is left out here but still counts in
    // unfitShare, a third.
    if (i == worst && words.size() > 1) continue;
    const int32_t n = std::max<int32_t>(words[i].last - words[i].first + 1, 1);
    sum += goodness[i] * n;
    frames += n;
  }
  for (const Stretch& s : besideWords) {
    sum += s.goodness * s.frames;
    frames += s.frames;
  }
  evidence.goodness = sum / frames;
  evidence.unfitShare = double(std::count_if(goodness.begin(), goodness.end(),
                                             [](double g) { return g < kUnfitGoodness; })) /
                        double(words.size());
  return evidence;
}

bool isAnotherSentence(const SentenceEvidence& evidence) {
  // The share must exceed one half, so one unfit word of two is not enough by itself.
  return evidence.goodness < kAnotherSentenceGoodness || evidence.unfitShare > kAnotherSentenceUnfitShare;
}

}  // namespace sentrec
