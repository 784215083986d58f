/*
 * Compares the forced alignment with the free phone loop by spreading the loop's segment scores
 * over frames, then subtracting their sum over the whole take and over each word.
 */
#include "goodness.h"

#include <algorithm>

namespace asrapi {
namespace {

int frameCount(const std::vector<Segment>& segments) {
  int frames = 0;
  for (const Segment& s : segments) frames = std::max(frames, s.lastFrame + 1);
  return frames;
}

}  // namespace

std::vector<double> frameScores(const std::vector<Segment>& loop, int frames) {
  std::vector<double> scores(static_cast<size_t>(std::max(frames, 0)), 0.0);
  for (const Segment& s : loop) {
    if (s.frames() <= 0) continue;
    // A score of -600 over 3 frames puts -200 on each, so a word covering part of a segment is
    // charged only its share.
    const double perFrame = static_cast<double>(s.acousticScore) / s.frames();
    for (int t = std::max(s.firstFrame, 0); t <= s.lastFrame && t < frames; ++t) scores[static_cast<size_t>(t)] = perFrame;
  }
  return scores;
}

Goodness goodness(const std::vector<Segment>& alignment, const std::vector<Segment>& loop) {
  Goodness g;
  // Sized for the longer of the two, so word frames inside the alignment stay within the vector.
  const std::vector<double> loopScores = frameScores(loop, std::max(frameCount(alignment), frameCount(loop)));
  double aligned = 0;
  for (const Segment& s : alignment) aligned += s.acousticScore;
  double best = 0;
  for (double v : loopScores) best += v;
  int speechFrames = 0;
  for (const Segment& s : loop) {
    if (s.speech) speechFrames += s.frames();
  }
  // Aligned -9000 against best -8000 with 50 speech frames gives -20; the floor of 1 covers a loop
  // without speech.
  g.sentence = (aligned - best) / std::max(speechFrames, 1);
  for (const Segment& w : wordsOf(alignment)) {
    double loopOverWord = 0;
    for (int t = std::max(w.firstFrame, 0); t <= w.lastFrame; ++t) loopOverWord += loopScores[static_cast<size_t>(t)];
    g.words.push_back((w.acousticScore - loopOverWord) / std::max(w.frames(), 1));
  }
  return g;
}

}  // namespace asrapi
