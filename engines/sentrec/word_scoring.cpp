#include "word_scoring.h"

#include <algorithm>
#include <cmath>

namespace sentrec {

namespace {

// Calibrations on learners' readings (see README.md): the log odds that a
// word was said as written rather than as another word, linear in its
// goodness (clamped to kLowestGoodness..kHighestGoodness, beyond which the
// fit holds no data), in its worst phone's goodness (clamped to
// kLowestPhoneGoodness..kHighestPhoneGoodness) and in the logarithm of its
// frames per phone over kOrdinaryPace (clamped to kOrdinaryPace..mostPace),
// lowered where a rival beat it.
struct Calibration {
  double atZero, perGoodness, perPhoneGoodness, perLogPace, rivalWin, mostPace;
};
constexpr Calibration kWithPhones{4.902, 0.0720, 0.0232, 3.402, -1.739, 18.0};
// For a word whose phones could not be aligned (none of the calibration
// fold's): the calibration fitted before the phones were, with the phone
// chain rival at 3e-5.
constexpr Calibration kWithoutPhones{1.955, 0.0867, 0.0, 3.365, -1.649, kMostFramesPerPhone};
constexpr double kLowestGoodness = -80.0, kHighestGoodness = 20.0;
constexpr double kLowestPhoneGoodness = -200.0, kHighestPhoneGoodness = 0.0;

struct Evidence {
  double aligned = 0;
  double loop = 0;
  int32_t frames = 0;
  double goodness() const { return frames > 0 ? (aligned - loop) / frames : 0; }
};

Evidence evidenceOf(const Segment& s, const std::vector<double>& loop) {
  Evidence e;
  e.aligned = s.acousticScore;
  e.loop = loopScoreOver(s, loop);
  e.frames = s.frames();
  return e;
}

}  // namespace

double loopScoreOver(const Segment& segment, const std::vector<double>& loopFrameScores) {
  double score = 0;
  for (int32_t f = std::max<int32_t>(segment.first, 0); f <= segment.last && f < int32_t(loopFrameScores.size()); ++f)
    score += loopFrameScores[size_t(f)];
  return score;
}

std::vector<double> frameScores(const std::vector<Segment>& phoneLoop, int32_t frameCount) {
  std::vector<double> scores(size_t(std::max<int32_t>(frameCount, 0)), 0.0);
  for (const Segment& s : phoneLoop) {
    if (s.frames() <= 0) continue;
    const double perFrame = double(s.acousticScore) / s.frames();
    for (int32_t f = std::max<int32_t>(s.first, 0); f <= s.last && f < frameCount; ++f)
      scores[size_t(f)] = perFrame;
  }
  return scores;
}

std::vector<ScoredWord> scoreWords(const std::vector<Segment>& path,
                                   const std::vector<double>& loopFrameScores) {
  std::vector<ScoredWord> words;
  std::vector<Evidence> evidence;
  std::vector<Evidence> pendingFiller;  // fillers since the last word
  for (const Segment& s : path) {
    if (s.filler) {
      if (!words.empty()) pendingFiller.push_back(evidenceOf(s, loopFrameScores));
      continue;
    }
    Evidence own = evidenceOf(s, loopFrameScores);
    // Fillers between the previous word and this one go to the worse of the two.
    for (const Evidence& filler : pendingFiller) {
      if (filler.goodness() >= kSpeechInFiller) continue;
      Evidence& worse = evidence.back().goodness() <= own.goodness() ? evidence.back() : own;
      worse.aligned += filler.aligned;
      worse.loop += filler.loop;
      worse.frames += filler.frames;
    }
    pendingFiller.clear();
    words.push_back({s.first, s.last, 0, 0});
    evidence.push_back(own);
  }
  for (size_t i = 0; i < words.size(); ++i) words[i].goodness = evidence[i].goodness();
  return words;
}

double clampedPace(const ScoredWord& word) {
  return std::clamp(word.framesPerPhone(), kFewestFramesPerPhone, kMostFramesPerPhone);
}

int32_t calibratedScore(double goodness, std::optional<double> worstPhone, double framesPerPhone, bool rivalWon) {
  const Calibration& c = worstPhone ? kWithPhones : kWithoutPhones;
  const double phone = worstPhone ? std::clamp(*worstPhone, kLowestPhoneGoodness, kHighestPhoneGoodness) : 0.0;
  const double odds = c.atZero + c.perGoodness * std::clamp(goodness, kLowestGoodness, kHighestGoodness) +
                      c.perPhoneGoodness * phone +
                      c.perLogPace * std::log(std::clamp(framesPerPhone, kOrdinaryPace, c.mostPace) / kOrdinaryPace) +
                      (rivalWon ? c.rivalWin : 0.0);
  return int32_t(std::lround(100.0 / (1.0 + std::exp(-odds))));
}

int32_t sentenceScore(const std::vector<ScoredWord>& words) {
  if (words.empty()) return 0;
  double sum = 0;
  for (const ScoredWord& w : words) sum += w.score;
  return std::max<int32_t>(1, int32_t(std::lround(sum / double(words.size()))));
}

}  // namespace sentrec
