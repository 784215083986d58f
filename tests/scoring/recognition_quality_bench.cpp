// Quality benchmark of sentence recognition on espeak-ng speech with faint
// noise, on two sets of takes: the tuning set (9 voices, three of them an
// accent of Lancashire, x 3 speeds x 8 sentences, the set the recognizer
// was tuned on) and a held-out set of
// voices, accents, speeds, child-like pitches and sentences it never saw.
// Each sentence of a group of four is said as written and with one word
// replaced; each group also hears a sentence from outside it. For each set:
// identification, in-grammar takes rejected, out-of-grammar takes rejected,
// replaced words caught (flagged below kFlagThreshold inside the accepted
// sentence, or the whole take rejected), correct words flagged and the
// real-time factor of ASRDoASR. The held-out takes said as written are also
// written as 8 kHz WAV files and brought back to 16 kHz by the file-fed
// input's conversion, as a take fed from an 8 kHz file reaches the scorer.
//
// Usage: sentrec_quality_bench [--jobs N] [--set tuning|held-out|all] [--speeds W,W,...] [--trace FOLDER]
// N worker processes, default 1, each owning a scorer, since the recognizer
// is one per process. With --trace each worker writes the recognizer's trace
// to FOLDER/worker-N.txt, each recognition headed by a line "reading ID
// VARIANT": ID names voice, pitch, speed, group and sentence; VARIANT is 0
// as written, 4 with a word replaced, 5 from outside the group (the learner
// speech benchmark's numbers), 6 as written through an 8 kHz file.
// --speeds says the sets at these words a minute instead of their own
// (how a judgement depends on the speaking rate, on the tuning voices).
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/wave/sample_codec.h"
#include "scoring/sentence_scorer.h"
#include "tests/support/synthetic_speech.h"
#include "tests/support/take_state.h"
#include "tests/support/temp_folder.h"

using namespace quillo;
using quillo::testing::speak;
using quillo::testing::Voice;

namespace {

constexpr int32_t kFlagThreshold = 50;
constexpr int kChildPitch = 90;
// What a take is, in the trace's headings.
enum Variant { kAsWritten = 0, kSubstituted = 4, kOutOfGrammar = 5, kThrough8kHz = 6 };

struct NoHost final : scoring::ScorerHost {
  void clearPlayingFlag() override {}
  void loadEncoder() override {}
  void clearHistory() override {}
};

struct Item {
  std::string sentence;
  std::string substituted;  // the sentence with one word replaced (by no homophone)
};
using Group = std::array<Item, 4>;

struct TakeSet {
  std::string name;
  std::vector<std::string> voices;
  std::vector<int> pitches;
  std::vector<int> speeds;
  std::vector<Group> groups;
  std::vector<std::string> outOfGrammar;  // one per group, in turn
  uint32_t firstSeed;
  bool alsoAt8kHz;
};

const TakeSet kTuningSet = {
    "tuning set",
    // Appended voices come last, so the first six voices' takes keep their noise seeds.
    {"en-us", "en", "en+m3", "en-us+f3", "en+f4", "en-us+m5", "en-gb-x-gbclan", "en-gb-x-gbclan+f1",
     "en-gb-x-gbclan+m4"},
    {quillo::testing::kDefaultPitch},
    {130, 160, 190},
    {{{{"the cat sat on the mat", "the cat sat on the bed"},
       {"I would like a cup of tea", "I would like a cup of rice"},
       {"where is the train station", "where is the train window"},
       {"good morning everyone", "good morning doctor"}}},
     {{{"please close the door", "please close the book"},
       {"my brother plays football", "my brother plays music"},
       {"the weather is very cold today", "the weather is very cold outside"},
       {"can you help me find my keys", "can you help me find my phone"}}}},
    {"she sells sea shells by the shore", "how much does this jacket cost"},
    1,
    false};

const TakeSet kHeldOutSet = {
    "held-out set",
    {"en-gb-scotland", "en-gb-x-rp", "en-029", "en-us+f2", "en-us+m2", "en-us+klatt", "en-us-nyc",
     "en-gb-x-gbcwmd"},
    {quillo::testing::kDefaultPitch, kChildPitch},
    {80, 100, 210},
    {{{{"the children are playing in the garden", "the children are playing in the kitchen"},
       {"we are going to the beach tomorrow", "we are going to the market tomorrow"},
       {"she reads a book every night", "she reads a letter every night"},
       {"turn left at the next corner", "turn right at the next corner"}}},
     {{{"my sister works in a hospital", "my sister works in a bank"},
       {"the bus leaves at seven thirty", "the bus leaves at nine thirty"},
       {"I forgot my umbrella at home", "I forgot my wallet at home"},
       {"they painted the fence white", "they painted the fence green"}}},
     {{{"please pass me the salt", "please pass me the bread"},
       {"the river is very deep here", "the river is very wide here"},
       {"he drives a small red car", "he drives a small red truck"},
       {"our teacher gave us homework", "our teacher gave us money"}}},
     {{{"the baby is sleeping upstairs", "the baby is crying upstairs"},
       {"I usually drink coffee in the morning", "I usually drink milk in the morning"},
       {"the shop opens at nine", "the shop closes at nine"},
       {"we watched a film last night", "we watched a game last night"}}}},
    {"the airport was closed because of snow", "can I borrow your pencil please",
     "this soup tastes a little salty", "where did you park the bicycle"},
    1'000'001,
    true};

// What one group of takes in one voice gave.
struct Counts {
  int takes = 0, identified = 0, rejected = 0;
  int outOfGrammar = 0, outOfGrammarRejected = 0;
  int substituted = 0, substitutedFlagged = 0, substitutedRejected = 0;
  int correctWords = 0, correctFlagged = 0, cleanWords = 0, cleanFlagged = 0;
  int takes8k = 0, identified8k = 0;
  double audioSeconds = 0, recogniseSeconds = 0;

  Counts& operator+=(const Counts& o) {
    takes += o.takes, identified += o.identified, rejected += o.rejected;
    outOfGrammar += o.outOfGrammar, outOfGrammarRejected += o.outOfGrammarRejected;
    substituted += o.substituted, substitutedFlagged += o.substitutedFlagged;
    substitutedRejected += o.substitutedRejected;
    correctWords += o.correctWords, correctFlagged += o.correctFlagged;
    cleanWords += o.cleanWords, cleanFlagged += o.cleanFlagged;
    takes8k += o.takes8k, identified8k += o.identified8k;
    audioSeconds += o.audioSeconds, recogniseSeconds += o.recogniseSeconds;
    return *this;
  }
};

struct Job {
  const TakeSet* set;
  Voice voice;
  size_t group;
  uint32_t seed;  // the first of the group's noise seeds
};

// Jobs in the order voice, pitch, speed, group; each group takes 9 seeds
// (4 sentences as written and replaced, 1 from outside), so the tuning set's
// takes are the same as when it was run on its own in one process.
std::vector<Job> jobsOf(const TakeSet& set) {
  std::vector<Job> jobs;
  uint32_t seed = set.firstSeed;
  for (const auto& name : set.voices)
    for (int pitch : set.pitches)
      for (int speed : set.speeds)
        for (size_t g = 0; g < set.groups.size(); ++g, seed += 9) jobs.push_back({&set, {name, speed, pitch}, g, seed});
  return jobs;
}

// The position of the first word where the two sentences differ.
int32_t replacedWord(const Item& item) {
  std::istringstream a(item.sentence), b(item.substituted);
  std::string x, y;
  int32_t at = 0;
  while (a >> x && b >> y && x == y) ++at;
  return at;
}

// The take fed through an 8 kHz WAV file: written by sox, read and brought
// to 16 kHz 16-bit as the file-fed input does.
std::vector<int16_t> through8kHzFile(const std::vector<int16_t>& samples) {
  const quillo::testing::TempFolder folder;
  const std::string path = folder / "take.wav";
  std::vector<int16_t> out;
  if (quillo::testing::writeWavAt(samples, 8000, path))
    if (auto wav = platform::readWavFile(path)) {
      const auto bytes = platform::audioInFormat(std::move(*wav), platform::WaveFormat{});
      out.resize(bytes.size() / 2);
      std::memcpy(out.data(), bytes.data(), out.size() * 2);
    }
  return out;
}

class Bench {
 public:
  bool start() { return scorer_.ASRInit(); }
  void stop() { scorer_.ASRRelease(); }

  Counts run(const Job& job) {
    Counts c;
    const Group& group = job.set->groups[job.group];
    scorer_.ASRInputSentence(4, group[0].sentence, group[1].sentence, group[2].sentence, group[3].sentence);
    uint32_t seed = job.seed;
    for (int32_t k = 0; k < 4; ++k) {
      const Item& item = group[size_t(k)];
      const auto asWritten = speak(item.sentence, job.voice, {.noiseSeed = seed++});
      traceHeading(job, k, kAsWritten);
      score(asWritten, c);
      ++c.takes;
      c.rejected += scorer_.ASRGetScore() == 0;
      if (picked(k)) {
        ++c.identified;
        for (int32_t w = 0; w < scorer_.ASRGetWordCount(); ++w) {
          ++c.cleanWords;
          c.cleanFlagged += scorer_.ASRGetWordScore(w) < kFlagThreshold;
        }
      }
      if (job.set->alsoAt8kHz) {
        traceHeading(job, k, kThrough8kHz);
        scoreUntimed(through8kHzFile(asWritten));
        ++c.takes8k;
        c.identified8k += picked(k);
      }

      const auto substituted = speak(item.substituted, job.voice, {.noiseSeed = seed++});
      traceHeading(job, k, kSubstituted);
      score(substituted, c);
      ++c.substituted;
      if (picked(k)) {
        const int32_t replaced = replacedWord(item);
        c.substitutedFlagged += scorer_.ASRGetWordScore(replaced) < kFlagThreshold;
        for (int32_t w = 0; w < scorer_.ASRGetWordCount(); ++w) {
          if (w == replaced) continue;
          ++c.correctWords;
          c.correctFlagged += scorer_.ASRGetWordScore(w) < kFlagThreshold;
        }
      } else {
        ++c.substitutedRejected;  // the whole take was refused: the replacement was caught
      }
    }
    const auto& outside = job.set->outOfGrammar;
    const auto outOfGrammar = speak(outside[job.group % outside.size()], job.voice, {.noiseSeed = seed++});
    traceHeading(job, -1, kOutOfGrammar);
    score(outOfGrammar, c);
    ++c.outOfGrammar;
    c.outOfGrammarRejected += scorer_.ASRGetScore() == 0;
    return c;
  }

 private:
  // Sentence `k` of the group (-1 for the one from outside).
  static void traceHeading(const Job& job, int32_t k, Variant variant) {
    if (std::getenv("QUILLO_TRACE"))
      std::fprintf(stderr, "reading %s/%d/%d/%zu/%d %d\n", job.voice.name.c_str(), job.voice.pitch,
                   job.voice.wordsPerMinute, job.group, k, variant);
  }

  bool picked(int32_t k) { return scorer_.ASRGetCorrectOne() == k && scorer_.ASRGetScore() > 0; }

  void score(const std::vector<int16_t>& samples, Counts& c) {
    const auto start = std::chrono::steady_clock::now();
    scoreUntimed(samples);
    c.recogniseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.audioSeconds += double(samples.size()) / 16000.0;
  }

  void scoreUntimed(const std::vector<int16_t>& samples) {
    quillo::testing::recordTake(take_, samples);
    scorer_.ASRDoASR();
  }

  NoHost host_;
  audio::Take take_;
  const std::string folder_ = QUILLO_MODULE_DIR "/";
  scoring::SentenceScorer scorer_{host_, take_, folder_};
};

struct Result {
  size_t job;
  Counts counts;
};

// Runs every job in `workers` processes, job i in worker i % workers, each
// tracing to its own file in `traceFolder` unless that is empty; false
// when a worker could not start its recognizer.
bool runAll(const std::vector<Job>& jobs, int workers, const std::string& traceFolder, std::vector<Counts>& results) {
  std::vector<std::pair<pid_t, int>> children;
  for (int w = 0; w < workers; ++w) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      if (!traceFolder.empty()) {
        // The trace routine writes to standard error.
        setenv("QUILLO_TRACE", "stderr", 1);
        if (!std::freopen((traceFolder + "/worker-" + std::to_string(w) + ".txt").c_str(), "w", stderr)) _exit(1);
        std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);  // whole lines, none lost at _exit
      }
      Bench bench;
      if (!bench.start()) _exit(1);
      for (size_t j = size_t(w); j < jobs.size(); j += size_t(workers)) {
        const Result r{j, bench.run(jobs[j])};
        if (write(ends[1], &r, sizeof r) != ssize_t(sizeof r)) _exit(1);
      }
      bench.stop();
      _exit(0);
    }
    close(ends[1]);
    children.emplace_back(child, ends[0]);
  }
  bool ok = true;
  for (auto [child, from] : children) {
    Result r;
    while (read(from, &r, sizeof r) == ssize_t(sizeof r)) results.at(r.job) = r.counts;
    close(from);
    int status = 0;
    waitpid(child, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

double percent(int part, int whole) { return 100.0 * part / std::max(whole, 1); }

void printFigures(const TakeSet& set, const Counts& c) {
  std::printf("== %s: %zu voices x %zu pitches x %zu speeds x %zu sentences ==\n", set.name.c_str(),
              set.voices.size(), set.pitches.size(), set.speeds.size(), set.groups.size() * 4);
  std::printf("sentence identification: %d / %d = %.1f %%\n", c.identified, c.takes, percent(c.identified, c.takes));
  std::printf("in-grammar takes rejected: %d / %d = %.1f %%\n", c.rejected, c.takes, percent(c.rejected, c.takes));
  std::printf("out-of-grammar rejected: %d / %d = %.1f %%\n", c.outOfGrammarRejected, c.outOfGrammar,
              percent(c.outOfGrammarRejected, c.outOfGrammar));
  const int caught = c.substitutedFlagged + c.substitutedRejected;
  std::printf("substituted words caught: %d / %d = %.1f %%\n", caught, c.substituted, percent(caught, c.substituted));
  std::printf("  flagged (score < %d) inside the accepted sentence: %d = %.1f %%\n", kFlagThreshold,
              c.substitutedFlagged, percent(c.substitutedFlagged, c.substituted));
  std::printf("  take rejected outright: %d = %.1f %%\n", c.substitutedRejected,
              percent(c.substitutedRejected, c.substituted));
  std::printf("correct words flagged in those takes: %d / %d = %.1f %%\n", c.correctFlagged, c.correctWords,
              percent(c.correctFlagged, c.correctWords));
  std::printf("correct words flagged in takes said as written: %d / %d = %.1f %%\n", c.cleanFlagged, c.cleanWords,
              percent(c.cleanFlagged, c.cleanWords));
  std::printf("ASRDoASR real-time factor: %.3f (%.1f s of speech)\n", c.recogniseSeconds / c.audioSeconds,
              c.audioSeconds);
  if (c.takes8k > 0)
    std::printf("8 kHz WAV through the file-fed input's resampler, identification: %d / %d = %.1f %%\n",
                c.identified8k, c.takes8k, percent(c.identified8k, c.takes8k));
}

// Identification by one property of the voice (its name, pitch or speed).
template <typename Key>
void printIdentificationBy(const char* what, const std::vector<Job>& jobs, const std::vector<Counts>& results,
                           const TakeSet& set, Key key) {
  std::map<decltype(key(jobs[0].voice)), Counts> by;
  for (size_t j = 0; j < jobs.size(); ++j)
    if (jobs[j].set == &set) by[key(jobs[j].voice)] += results[j];
  std::printf("  identification by %s:", what);
  for (const auto& [k, c] : by) {
    std::ostringstream name;
    name << k;
    std::printf(" %s %.1f %%;", name.str().c_str(), percent(c.identified, c.takes));
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int workers = 1;
  std::vector<const TakeSet*> sets = {&kTuningSet, &kHeldOutSet};
  std::string traceFolder;
  std::vector<int> speeds;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--jobs" && value) {
      workers = std::max(1, std::atoi(value));
    } else if (arg == "--set" && value && !std::strcmp(value, "tuning")) {
      sets = {&kTuningSet};
    } else if (arg == "--set" && value && !std::strcmp(value, "held-out")) {
      sets = {&kHeldOutSet};
    } else if (arg == "--set" && value && !std::strcmp(value, "all")) {
      sets = {&kTuningSet, &kHeldOutSet};
    } else if (arg == "--trace" && value) {
      traceFolder = value;
    } else if (arg == "--speeds" && value) {
      std::istringstream list(value);
      for (std::string w; std::getline(list, w, ',');) speeds.push_back(std::atoi(w.c_str()));
    } else {
      std::fprintf(stderr, "usage: %s [--jobs N] [--set tuning|held-out|all] [--speeds W,W,...] [--trace FOLDER]\n",
                   argv[0]);
      return 2;
    }
    ++i;
  }
  if (speak("hello", Voice{"en-us"}).empty()) {
    std::puts("no speech: espeak-ng or sox did not run");
    return 1;
  }
  std::vector<TakeSet> atSpeeds;  // the sets said at --speeds
  if (!speeds.empty()) {
    for (const TakeSet* set : sets) atSpeeds.push_back(*set), atSpeeds.back().speeds = speeds;
    sets.clear();
    for (const TakeSet& set : atSpeeds) sets.push_back(&set);
  }
  std::vector<Job> jobs;
  for (const TakeSet* set : sets) {
    const auto more = jobsOf(*set);
    jobs.insert(jobs.end(), more.begin(), more.end());
  }
  std::vector<Counts> results(jobs.size());
  if (!runAll(jobs, workers, traceFolder, results)) {
    std::puts("the recognizer did not start");
    return 1;
  }
  for (const TakeSet* set : sets) {
    Counts total;
    for (size_t j = 0; j < jobs.size(); ++j)
      if (jobs[j].set == set) total += results[j];
    printFigures(*set, total);
    printIdentificationBy("voice", jobs, results, *set, [](const Voice& v) { return v.name; });
    printIdentificationBy("pitch", jobs, results, *set, [](const Voice& v) { return v.pitch; });
    printIdentificationBy("speed", jobs, results, *set, [](const Voice& v) { return v.wordsPerMinute; });
  }
  return 0;
}
