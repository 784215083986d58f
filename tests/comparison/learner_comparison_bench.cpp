// Reference comparison on real learners' readings (the learner speech data
// set), as a lesson pairs them: the reference is a teacher's rendering of a
// sentence (espeak-ng in several voices, 8 kHz as the control keeps it), the
// take a learner's real reading (16 kHz, which the control halves). In a
// same-sentence pair the teacher says the learner's prompt; in a
// different-sentence pair another reading's prompt of the same speaker set,
// drawn with a fixed seed. Prints, for held-out and tuning speakers apart,
// how well accuracy, pitch and speed separate same from different pairs
// (area under the ROC curve; targets on held-out speakers: accuracy >= 0.9,
// pitch and speed >= 0.5), their distributions, and the time per comparison.
//
//   learner_comparison_bench [--set held-out|tuning|all] [--jobs N] [--limit N]
//                            [--data FOLDER] [--raw FILE] [English_8k folder]
//
// --raw writes one line per pair (set, reading, pair, compared, scores) for
// calibration. Pairs are shared among forked workers, one comparer each.
// Times are wall-clock per comparison within a worker, so they are
// meaningful when the machine has a core per worker.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "comparison_rig.h"
#include "roc.h"
#include "tests/support/learner_speech.h"

namespace {

using namespace quillo::testing;

// The teachers' voices; each reading's pairs take the next one in turn.
const std::vector<Voice> kTeachers = {{"en-us", 160}, {"en", 160}, {"en-us+f3", 160}, {"en+m3", 160}};
constexpr uint32_t kSeed = 20240611;

struct Pair {
  size_t reading;
  bool same;
  std::string teacherSentence;  // lower case, as the lesson's grammar has it
};

// One comparison's outcome, as a worker sends it back.
struct Outcome {
  uint32_t pair;
  int32_t compared, accuracy, pitch, speed;
  float seconds;
};

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Each reading's same-sentence pair and one with another reading's prompt.
std::vector<Pair> pairsOf(const std::vector<LearnerReading>& readings) {
  std::vector<Pair> pairs;
  std::mt19937 draw(kSeed);
  for (size_t i = 0; i < readings.size(); ++i) {
    pairs.push_back({i, true, lowerCase(readings[i].prompt)});
    if (readings.size() < 2) continue;
    size_t other = i;
    while (other == i) other = std::uniform_int_distribution<size_t>(0, readings.size() - 1)(draw);
    pairs.push_back({i, false, lowerCase(readings[other].prompt)});
  }
  return pairs;
}

// Worker `w` of `jobs` compares every jobs-th pair and writes outcomes to `out`.
void runWorker(size_t w, size_t jobs, const std::string& dataFolder, const std::vector<LearnerReading>& readings,
               const std::vector<Pair>& pairs, int out) {
  ComparisonRig rig(dataFolder);
  size_t loaded = SIZE_MAX;
  std::vector<int16_t> take;
  for (size_t p = w; p < pairs.size(); p += jobs) {
    const Pair& pair = pairs[p];
    if (pair.reading != loaded) take = loadReading(readings[pair.reading]), loaded = pair.reading;
    rig.setReference(pair.teacherSentence, kTeachers[pair.reading % kTeachers.size()]);
    const auto start = std::chrono::steady_clock::now();
    const Scores s = take.empty() ? Scores{} : rig.compareTake(plainGrammar(pair.teacherSentence), take);
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    // A failed comparison shows the learner zeros, as the control reports it.
    const Outcome o{static_cast<uint32_t>(p), s.compared, s.compared ? s.accuracy : 0, s.compared ? s.pitch : 0,
                    s.compared ? s.speed : 0, seconds};
    if (write(out, &o, sizeof o) != static_cast<ssize_t>(sizeof o)) break;
  }
}

std::vector<Outcome> compareAll(size_t jobs, const std::string& dataFolder, const std::vector<LearnerReading>& readings,
                                const std::vector<Pair>& pairs) {
  std::vector<Outcome> outcomes;
  int ends[2];
  if (pipe(ends) != 0) return outcomes;
  std::vector<pid_t> workers;
  for (size_t w = 0; w < jobs; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      runWorker(w, jobs, dataFolder, readings, pairs, ends[1]);
      close(ends[1]);
      _exit(0);
    }
    if (child > 0) workers.push_back(child);
  }
  close(ends[1]);
  Outcome o;
  while (read(ends[0], &o, sizeof o) == static_cast<ssize_t>(sizeof o)) outcomes.push_back(o);
  close(ends[0]);
  for (pid_t child : workers) waitpid(child, nullptr, 0);
  return outcomes;
}

void printDistribution(const char* what, std::vector<int32_t> v) {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (int32_t x : v) sum += x;
  std::printf("    %-20s n=%4zu  mean %5.1f  10%% %3d  median %3d  90%% %3d\n", what, v.size(), sum / v.size(),
              v[v.size() / 10], v[v.size() / 2], v[v.size() * 9 / 10]);
}

void report(const char* setName, const std::vector<Pair>& pairs, const std::vector<Outcome>& outcomes) {
  struct Score {
    const char* name;
    int32_t Outcome::*field;
    double target;
  };
  const Score scores[] = {{"accuracy", &Outcome::accuracy, 0.9}, {"pitch", &Outcome::pitch, 0.5},
                          {"speed", &Outcome::speed, 0.5}};
  size_t failedSame = 0, failedDifferent = 0;
  std::vector<float> seconds;
  for (const Outcome& o : outcomes) {
    if (!o.compared) ++(pairs[o.pair].same ? failedSame : failedDifferent);
    seconds.push_back(o.seconds);
  }
  std::printf("%s: %zu comparisons; failed (scored 0): %zu same, %zu different\n", setName, outcomes.size(), failedSame,
              failedDifferent);
  for (const Score& s : scores) {
    std::vector<int32_t> same, different;
    for (const Outcome& o : outcomes) (pairs[o.pair].same ? same : different).push_back(o.*s.field);
    const double auc = areaUnderRoc(same, different);
    std::printf("  %-8s AUC same vs different %.3f (target >= %.1f: %s)\n", s.name, auc, s.target,
                auc >= s.target ? "met" : "NOT met");
    printDistribution("same sentence", same);
    printDistribution("different sentence", different);
  }
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  std::printf("  time per comparison (CMPInput + CMPDoASR): median %.3f s, 90%% %.3f s, max %.3f s\n",
              seconds[seconds.size() / 2], seconds[seconds.size() * 9 / 10], seconds.back());
}

void writeRaw(FILE* file, const char* setName, const std::vector<LearnerReading>& readings,
              const std::vector<Pair>& pairs, const std::vector<Outcome>& outcomes) {
  for (const Outcome& o : outcomes) {
    const Pair& p = pairs[o.pair];
    std::fprintf(file, "%s %s %s %d %d %d %d %.3f\n", setName, readings[p.reading].id.c_str(),
                 p.same ? "same" : "different", o.compared, o.accuracy, o.pitch, o.speed, o.seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string setName = "all";
  std::string dataFolder = QUILLO_ENGLISH_8K;
  std::string speechFolder = LearnerSpeech::defaultFolder();
  std::string rawPath;
  size_t jobs = 6;
  size_t limit = SIZE_MAX;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool valued = i + 1 < argc;
    if (a == "--set" && valued) setName = argv[++i];
    else if (a == "--jobs" && valued) jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--limit" && valued) limit = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
    else if (a == "--data" && valued) speechFolder = argv[++i];
    else if (a == "--raw" && valued) rawPath = argv[++i];
    else dataFolder = a;
  }
  const auto speech = LearnerSpeech::open(speechFolder);
  if (!speech) {
    std::printf("SKIPPED: the learner speech data set is not at %s\n", speechFolder.c_str());
    return 0;
  }
  FILE* raw = rawPath.empty() ? nullptr : std::fopen(rawPath.c_str(), "w");
  std::printf("Teachers: ");
  for (const Voice& v : kTeachers) std::printf("%s ", v.name.c_str());
  std::printf("at %d wpm; takes halved to 8 kHz by the control; %zu workers\n", kTeachers[0].wordsPerMinute, jobs);
  const std::pair<const char*, SpeakerSet> sets[] = {{"held-out speakers", SpeakerSet::HeldOut},
                                                      {"tuning speakers", SpeakerSet::Tuning}};
  for (const auto& [name, set] : sets) {
    if (setName != "all" && (setName == "held-out") != (set == SpeakerSet::HeldOut)) continue;
    std::vector<LearnerReading> readings = speech->readings(set);
    // An even spread over the speakers when limited.
    if (readings.size() > limit) {
      std::vector<LearnerReading> spread;
      for (size_t k = 0; k < limit; ++k) spread.push_back(readings[k * readings.size() / limit]);
      readings = std::move(spread);
    }
    const std::vector<Pair> pairs = pairsOf(readings);
    const std::vector<Outcome> outcomes = compareAll(jobs, dataFolder, readings, pairs);
    report(name, pairs, outcomes);
    if (raw != nullptr) writeRaw(raw, set == SpeakerSet::HeldOut ? "held-out" : "tuning", readings, pairs, outcomes);
  }
  if (raw != nullptr) std::fclose(raw);
  return 0;
}
