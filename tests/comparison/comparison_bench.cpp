// Quality and speed of the reference comparison over a generated set: the
// teacher's references and 6 learner voices x 3 tempos x 8 sentences with
// faint noise, through the control's comparer and the real engine.
//   comparison_bench [English_8k folder]
// Prints the separation of same- and different-sentence pairs by accuracy
// (area under the ROC curve, target >= 0.95), the speed score per true tempo
// ratio, pitch scores of natural and monotone takes, and the time of a whole
// CMPDoASR for a 5-second take (target < 0.2 s).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <vector>

#include "comparison_rig.h"
#include "comparison_set.h"
#include "roc.h"

namespace {

using namespace quillo::testing;

double mean(const std::vector<int32_t>& v) {
  return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

void printSummary(const char* what, std::vector<int32_t> v) {
  std::sort(v.begin(), v.end());
  std::printf("  %-34s n=%4zu  mean %5.1f  min %3d  median %3d  max %3d\n", what, v.size(), mean(v), v.front(),
              v[v.size() / 2], v.back());
}

}  // namespace

int main(int argc, char** argv) {
  ComparisonRig rig(argc > 1 ? argv[1] : QUILLO_ENGLISH_8K);

  // Every learner take once: sentence x voice x tempo, 16 kHz.
  std::map<std::tuple<size_t, size_t, size_t>, std::vector<int16_t>> takes;
  for (size_t s = 0; s < kSentences.size(); ++s)
    for (size_t v = 0; v < kLearnerVoices.size(); ++v)
      for (size_t t = 0; t < kTempos.size(); ++t)
        takes[{s, v, t}] = speak(kSentences[s], {kLearnerVoices[v], kTempos[t]}, recorded(16000));

  std::vector<int32_t> same, different;
  std::map<int, std::vector<int32_t>> speedByTempo;
  std::vector<int32_t> pitchNatural, pitchFlat;
  int failures = 0;
  for (size_t r = 0; r < kSentences.size(); ++r) {
    rig.setReference(kSentences[r], kTeacher);
    const std::string grammar = plainGrammar(kSentences[r]);
    for (const auto& [key, take] : takes) {
      const auto [s, v, t] = key;
      const Scores scores = rig.compareTake(grammar, take);
      if (!scores.compared) {
        ++failures;
        continue;
      }
      if (s == r) {
        same.push_back(scores.accuracy);
        speedByTempo[kTempos[t]].push_back(scores.speed);
        if (kTempos[t] == kTeacher.wordsPerMinute) pitchNatural.push_back(scores.pitch);
      } else {
        different.push_back(scores.accuracy);
      }
    }
    for (const std::string& voice : kLearnerVoices) {
      const Scores flat = rig.compare(kSentences[r], kSentences[r], {voice, kTeacher.wordsPerMinute, kDefaultPitch, 0});
      if (flat.compared) pitchFlat.push_back(flat.pitch);
    }
  }

  std::printf("Comparison set: %zu sentences, %zu voices, %zu tempos; reference voice %s at %d wpm\n",
              kSentences.size(), kLearnerVoices.size(), kTempos.size(), kTeacher.name.c_str(),
              kTeacher.wordsPerMinute);
  std::printf("Comparisons that failed: %d\n", failures);
  std::printf("Accuracy\n");
  printSummary("same sentence", same);
  printSummary("different sentence", different);
  const double auc = areaUnderRoc(same, different);
  std::printf("  area under the ROC curve: %.4f (target >= 0.95: %s)\n", auc, auc >= 0.95 ? "met" : "NOT met");
  std::printf("Speed score by true tempo ratio (learner wpm / teacher wpm), same sentence\n");
  for (const auto& [tempo, scores] : speedByTempo) {
    char label[64];
    std::snprintf(label, sizeof label, "ratio %.2f (%d wpm)", static_cast<double>(tempo) / kTeacher.wordsPerMinute,
                  tempo);
    printSummary(label, scores);
  }
  std::printf("Pitch score, same sentence at the teacher's tempo\n");
  printSummary("natural intonation", pitchNatural);
  printSummary("monotone", pitchFlat);

  // A whole CMPDoASR for a 5-second take against a reference of like length.
  const std::string longSentence =
      "the children are reading books while we are going to the market to buy some bread and a cup of tea";
  rig.setReference(longSentence, kTeacher);
  std::vector<int16_t> take = speak(longSentence, {kLearnerVoices[0], kTeacher.wordsPerMinute}, recorded(16000));
  // Cut or lengthened to 5 s; the lengthening repeats the leading noise, never digital silence.
  const std::vector<int16_t> leadingNoise(take.begin(), take.begin() + 4000);
  while (take.size() < 5 * 16000) take.insert(take.end(), leadingNoise.begin(), leadingNoise.end());
  take.resize(5 * 16000);
  auto& comparer = rig.comparer();
  comparer.CMPInput(plainGrammar(longSentence), "teacher.wav");
  rig.rig().recordSamples(take);
  std::vector<double> seconds;
  for (int run = 0; run < 20; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = comparer.CMPDoASR();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!ok) ++failures;
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("CMPDoASR, 5-second take (20 runs): median %.3f s, max %.3f s (target < 0.2 s: %s)\n",
              seconds[seconds.size() / 2], seconds.back(), seconds[seconds.size() / 2] < 0.2 ? "met" : "NOT met");
  return 0;
}
