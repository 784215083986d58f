// Benchmark of sentence recognition on real learners' readings (the learner
// speech data set), through the sentence scorer as the control calls it.
// Each reading is scored among four sentences: its own prompt and three
// other readings' prompts, placed by a fixed seed. It prints identification,
// rejection by age group, speaking rate and take length, the distribution of
// word scores and the most flagged words, the detection of a wrong word
// (the prompt with one content word replaced, the take unchanged), how often
// changes a learner cannot hear flip the accept/reject decision, and the
// real-time factor of ASRDoASR.
//
//   learner_speech_bench [--set held-out|tuning|calibration|all] [--jobs N] [--limit N]
//                        [--no-stability] [--data FOLDER] [--trace FOLDER]
//
// With --trace each worker writes the recognizer's trace (which tells each
// word's goodness) to FOLDER/worker-N.txt, each recognition headed by a
// line "reading ID VARIANT", for calibration.
//
// Readings are shared among forked workers, one scorer each (the recognizer
// is one per process). Time figures are meaningful with --jobs 1 only.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engines/phonetics/cmu_dictionary.h"
#include "scoring/sentence_scorer.h"
#include "tests/support/learner_speech.h"
#include "tests/support/take_state.h"

using namespace quillo;
using testing::LearnerReading;
using testing::SpeakerSet;

namespace {

// Measures how well and how fast the scorer recognizes learners' readings. main selects readings
// and makeJobs fixes each one's sentences and word replacement before any process is forked, so
// the choices don't depend on the number of workers. runAll forks the workers; each scores its
// share in runJobs and sends one text line per reading through a shared pipe, which the parent
// decodes into the result of the same index. report then derives its figures from those results
// alone. An outcome whose ran flag is unset was not scored and is left out of the counts.
constexpr int32_t kFlagThreshold = 50;
constexpr int kSampleRate = 16000;

// The scorer needs a host to call back. Nothing is played or encoded here, so the callbacks have
// nothing to do.
struct NoHost final : scoring::ScorerHost {
  void clearPlayingFlag() override {}
  void loadEncoder() override {}
  void clearHistory() override {}
};

// The ways a take is scored: as read, then with changes a learner cannot
// hear, then against its prompt with one word replaced.
enum Variant { kAsRead, kGain, kQuieter, kLeadingSilence, kWrongWord, kOtherSentences, kVariants };
// Indexed by Variant, so the names must stay in the order of the enum.
const char* const kVariantNames[] = {"as read", "gain 0.999", "10 dB quieter", "0.5 s more leading silence",
                                     "one word replaced", "four other sentences"};

// A score of 0 means that the take was rejected, which is also what an outcome that was never
// filled looks like; ran tells the two apart. best is compared with Job::position, so it counts
// from 0.
struct Outcome {
  int32_t best = 0;
  int32_t score = 0;
  std::vector<int32_t> words;
  double seconds = 0;  // ASRDoASR's time
  bool ran = false;
};

struct Job {
  LearnerReading reading;
  std::vector<std::string> words;        // the prompt's, in lower case
  std::vector<std::string> distractors;  // three other prompts
  std::string fourth;                    // a fourth, for a take that is none of the sentences
  int position = 0;                      // of the prompt among the four
  // Stays -1 when no suitable word was found; runJobs then skips the wrong-word variant for this
  // reading.
  int replacedIndex = -1;                // the word replaced in the wrong-word variant
  std::string replacement;
};

struct Result {
  Job job;
  double takeSeconds = 0;
  double speechSeconds = 0;
  Outcome outcomes[kVariants];
};

std::string lower(std::string text) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Splits at white space only, so punctuation stays attached to its word.
std::vector<std::string> split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

const std::set<std::string> kFunctionWords = {
    "a", "an", "the", "of", "to", "in", "on", "at", "is", "are", "was", "were", "be", "been", "and", "or", "but",
    "i", "you", "he", "she", "it", "we", "they", "me", "him", "her", "us", "them", "my", "your", "his", "its",
    "our", "their", "this", "that", "these", "those", "for", "with", "from", "by", "as", "do", "does", "did",
    "have", "has", "had", "not", "no", "so", "if", "can", "will", "would", "should", "could", "there", "here",
    "what", "which", "who", "how", "when", "where", "why", "all", "some", "any", "very", "too", "also", "just",
    "than", "then", "up", "out", "about", "into", "over", "am", "i'm", "it's", "don't"};

// Edit distance between two phone sequences, where inserting, deleting or substituting a phone
// costs 1. A single row of the table is updated in place. K AE T against B AE D gives 2, and an
// empty sequence against n phones gives n.
size_t phoneDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // The value up and to the left would be overwritten by the in-place update, so it is carried
    // along in this variable.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

// Drops the stress digits, so AH0 and AH1 compare as the same phone. A word the dictionary doesn't
// have yields an empty list.
std::vector<std::string> phonesOf(const phonetics::CmuDictionary& dictionary, const std::string& word) {
  std::vector<std::string> phones;
  for (std::string p : split(dictionary.phones(word))) {
    p.erase(std::remove_if(p.begin(), p.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }),
            p.end());
    phones.push_back(p);
  }
  return phones;
}

// One content word of the prompt and a common word to put in its place: of
// about its length, and sounding clearly different (not a homophone, not a
// near one), so a reader of the prompt said something else there.
void chooseReplacement(Job& job, const std::vector<std::string>& pool, const phonetics::CmuDictionary& dictionary,
                       std::mt19937& random) {
  // Positions that may be replaced: words of three letters or more that are not function words and
  // have a pronunciation, without which the distance could not be judged.
  std::vector<int> content;
  for (size_t i = 0; i < job.words.size(); ++i)
    if (job.words[i].size() >= 3 && !kFunctionWords.count(job.words[i]) && !dictionary.phones(job.words[i]).empty())
      content.push_back(int(i));
  if (content.empty()) return;
  const int index = content[random() % content.size()];
  const std::string& word = job.words[size_t(index)];
  const auto phones = phonesOf(dictionary, word);
  std::vector<std::string> candidates;
  for (const std::string& other : pool) {
    // Skipping words already in the prompt also rules out the chosen word itself.
    if (std::abs(int(other.size()) - int(word.size())) > 1 ||
        std::find(job.words.begin(), job.words.end(), other) != job.words.end())
      continue;
    const auto otherPhones = phonesOf(dictionary, other);
    // At least half of the longer word's phones, rounded up, have to differ, and never fewer than
    // 2: 3 phones need 2, 5 need 3, and 1 still needs 2.
    const size_t needed = std::max<size_t>(2, (std::max(phones.size(), otherPhones.size()) + 1) / 2);
    if (phoneDistance(phones, otherPhones) >= needed) candidates.push_back(other);
  }
  if (candidates.empty()) return;
  job.replacedIndex = index;
  job.replacement = candidates[random() % candidates.size()];
}

std::vector<Job> makeJobs(const std::vector<LearnerReading>& readings, const phonetics::CmuDictionary& dictionary) {
  std::vector<std::string> pool;  // the set's content words, as common words to replace with
  for (const LearnerReading& r : readings)
    for (const std::string& w : split(lower(r.prompt)))
      if (w.size() >= 3 && !kFunctionWords.count(w) && !dictionary.phones(w).empty()) pool.push_back(w);
  // unique removes only neighbouring duplicates, so the sort has to come first. With duplicates
  // gone, a word found in many prompts is no likelier to be drawn than a rare one.
  std::sort(pool.begin(), pool.end());
  pool.erase(std::unique(pool.begin(), pool.end()), pool.end());

  std::vector<Job> jobs;
  for (size_t i = 0; i < readings.size(); ++i) {
    // Seeded by the reading's index, so a given list of readings yields the same jobs on each run.
    // The draws below share this generator, so adding or reordering one changes the choices that
    // follow it.
    std::mt19937 random(uint32_t(i) * 7919u + 17u);
    Job job;
    job.reading = readings[i];
    job.words = split(lower(readings[i].prompt));
    std::vector<std::string> others;
    while (others.size() < 4) {
      const size_t other = random() % readings.size();
      const std::string prompt = lower(readings[other].prompt);
      if (other != i && std::find(others.begin(), others.end(), prompt) == others.end()) others.push_back(prompt);
    }
    // The last prompt drawn is set aside for the run against four other sentences; the first three
    // stay as distractors.
    job.fourth = others.back();
    others.pop_back();
    job.distractors = others;
    // 0 to 3 is an insertion point among three distractors, where 3 means after the last.
    job.position = int(random() % 4);
    chooseReplacement(job, pool, dictionary, random);
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// Seconds from the first to the last 10 ms frame within 30 dB of the loudest.
double speechSeconds(const std::vector<int16_t>& take) {
  std::vector<double> energy;
  // Frames are 160 samples, 10 ms at 16 kHz; an incomplete frame at the end is ignored.
  for (size_t start = 0; start + 160 <= take.size(); start += 160) {
    // Starting from 1 keeps the logarithm finite for a frame of pure zeros.
    double sum = 1;
    for (size_t k = start; k < start + 160; ++k) sum += double(take[k]) * take[k];
    energy.push_back(10 * std::log10(sum / 160));
  }
  if (energy.empty()) return 0;
  const double loudest = *std::max_element(energy.begin(), energy.end());
  size_t first = energy.size(), last = 0;
  for (size_t f = 0; f < energy.size(); ++f)
    if (energy[f] >= loudest - 30) first = std::min(first, f), last = f;
  // Both end frames count: frames 12 to 211 are 200 frames, or 2.0 s. Pauses inside the span are
  // included, which lowers the speaking rate derived from it.
  return first > last ? 0 : double(last - first + 1) / 100.0;
}

// `take` scaled by `gain`, rounded with triangular dither from a fixed seed.
std::vector<int16_t> scaled(const std::vector<int16_t>& take, double gain, uint32_t seed) {
  // The fixed seed gives the same dither on each run. Two uniform values of ±0.5 add up to a
  // triangular one within ±1, and the sum is clamped because a loud sample could otherwise leave
  // the 16-bit range.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> uniform(-0.5, 0.5);
  std::vector<int16_t> out(take.size());
  for (size_t i = 0; i < take.size(); ++i)
    out[i] = int16_t(std::clamp(std::lround(take[i] * gain + uniform(random) + uniform(random)), -32768L, 32767L));
  return out;
}

// Half a second more of the room's noise before the take: noise at the level
// of its quietest 10 ms.
std::vector<int16_t> withLeadingSilence(const std::vector<int16_t>& take, uint32_t seed) {
  // Larger than any possible mean square, which for 16-bit samples is at most 32768², about
  // 1.07e9.
  double quietest = 1e18;
  for (size_t start = 0; start + 160 <= take.size(); start += 160) {
    double sum = 0;
    for (size_t k = start; k < start + 160; ++k) sum += double(take[k]) * take[k];
    quietest = std::min(quietest, sum / 160);
  }
  std::mt19937 random(seed);
  // The mean square is the noise's variance, so its root is the deviation. The floor of 1 matters
  // for takes with digital silence, as a normal distribution needs a deviation above 0.
  std::normal_distribution<double> noise(0, std::sqrt(std::max(quietest, 1.0)));
  std::vector<int16_t> out;
  for (int i = 0; i < kSampleRate / 2; ++i) out.push_back(int16_t(std::clamp(std::lround(noise(random)), -32768L, 32767L)));
  out.insert(out.end(), take.begin(), take.end());
  return out;
}

class Scorer {
 public:
  // A failed start is not thrown but kept in ready_, which the caller has to check before scoring.
  Scorer() : scorer_(host_, take_, folder_) { ready_ = scorer_.ASRInit(); }
  ~Scorer() { scorer_.ASRRelease(); }
  bool ready() const { return ready_; }

  // Expects exactly four sentences. The order matters: sentences and take are set first, ASRDoASR
  // works on them, and the getters then read what it found.
  Outcome score(const std::vector<std::string>& sentences, const std::vector<int16_t>& samples, const Job& job,
               Variant variant) {
    if (std::getenv("QUILLO_TRACE")) std::fprintf(stderr, "reading %s %d\n", job.reading.id.c_str(), int(variant));
    scorer_.ASRInputSentence(4, sentences[0], sentences[1], sentences[2], sentences[3]);
    quillo::testing::recordTake(take_, samples);
    // The clock covers ASRDoASR alone; setting the sentences and recording the take stay out of
    // the real-time factor.
    const auto start = std::chrono::steady_clock::now();
    scorer_.ASRDoASR();
    Outcome o;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.best = scorer_.ASRGetCorrectOne();
    o.score = scorer_.ASRGetScore();
    for (int32_t w = 0; w < scorer_.ASRGetWordCount(); ++w) o.words.push_back(scorer_.ASRGetWordScore(w));
    o.ran = true;
    return o;
  }

 private:
  NoHost host_;
  audio::Take take_;
  const std::string folder_ = QUILLO_MODULE_DIR "/";
  // Built from the three members above, so it is declared after them: members are constructed in
  // order of declaration and destroyed in reverse.
  scoring::SentenceScorer scorer_;
  bool ready_ = false;
};

// Puts the given words at the job's position among the three distractors. Position 1 gives
// distractor 0, own sentence, distractor 1, distractor 2.
std::vector<std::string> sentencesOf(const Job& job, const std::vector<std::string>& own) {
  std::vector<std::string> sentences = job.distractors;
  sentences.insert(sentences.begin() + job.position, join(own));
  return sentences;
}

// One line per result, so that workers hand them over a pipe.
std::string encode(size_t index, const Result& r) {
  std::ostringstream out;
  out << index << ' ' << r.takeSeconds << ' ' << r.speechSeconds;
  // Variants that were not run are written too, with 0 words, so each line has the same number of
  // groups and decode can read them by position. A group reads "| ran best score seconds count
  // scores", such as "| 1 2 80 0.4 3 90 45 70".
  for (const Outcome& o : r.outcomes) {
    out << " | " << o.ran << ' ' << o.best << ' ' << o.score << ' ' << o.seconds << ' ' << o.words.size();
    for (int32_t s : o.words) out << ' ' << s;
  }
  return out.str() + "\n";
}

// Reads the fields in exactly the order encode writes them, so the two must change together. The
// job is not sent, as runAll has already stored it in the result.
void decode(const std::string& line, std::vector<Result>& results) {
  std::istringstream in(line);
  size_t index = 0;
  in >> index;
  if (index >= results.size()) return;
  Result& r = results[index];
  in >> r.takeSeconds >> r.speechSeconds;
  for (Outcome& o : r.outcomes) {
    std::string bar;
    size_t n = 0;
    in >> bar >> o.ran >> o.best >> o.score >> o.seconds >> n;
    o.words.resize(n);
    for (int32_t& s : o.words) in >> s;
  }
}

void runJobs(const std::vector<Job>& jobs, size_t worker, size_t workers, bool stability, int out,
             const std::string& traceFolder) {
  if (!traceFolder.empty()) {
    // The trace routine writes to standard error.
    setenv("QUILLO_TRACE", "stderr", 1);
    // Has to happen before the scorer is built, so that output from its start-up also goes to this
    // worker's own file.
    if (!std::freopen((traceFolder + "/worker-" + std::to_string(worker) + ".txt").c_str(), "w", stderr)) return;
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);  // whole lines, none lost at the worker's _exit
  }
  Scorer scorer;
  if (!scorer.ready()) {
    std::fprintf(stderr, "worker %zu: the recognizer did not start\n", worker);
    return;
  }
  // Workers take readings in strides, so no index is handled twice: worker 1 of 3 scores 1, 4, 7
  // and so on.
  for (size_t i = worker; i < jobs.size(); i += workers) {
    const Job& job = jobs[i];
    const std::vector<int16_t> take = testing::loadReading(job.reading);
    // No line is sent for a take that can't be loaded, so its outcomes keep ran unset and report
    // passes over it.
    if (take.empty()) {
      std::fprintf(stderr, "cannot read %s\n", job.reading.audioPath.c_str());
      continue;
    }
    Result r;
    r.takeSeconds = double(take.size()) / kSampleRate;
    r.speechSeconds = speechSeconds(take);
    const auto sentences = sentencesOf(job, job.words);
    r.outcomes[kAsRead] = scorer.score(sentences, take, job, kAsRead);
    // These three variants use the same sentences as the plain run, so a changed decision comes
    // from the altered audio. The reading's index seeds the noise, which makes it repeatable.
    if (stability) {
      r.outcomes[kGain] = scorer.score(sentences, scaled(take, 0.999, uint32_t(i)), job, kGain);
      // 10 dB down is a factor of 10^(-10/20), about 0.316.
      r.outcomes[kQuieter] = scorer.score(sentences, scaled(take, std::pow(10.0, -10.0 / 20), uint32_t(i)), job, kQuieter);
      r.outcomes[kLeadingSilence] = scorer.score(sentences, withLeadingSilence(take, uint32_t(i)), job, kLeadingSilence);
    }
    if (job.replacedIndex >= 0) {
      std::vector<std::string> wrong = job.words;
      wrong[size_t(job.replacedIndex)] = job.replacement;
      r.outcomes[kWrongWord] = scorer.score(sentencesOf(job, wrong), take, job, kWrongWord);
    }
    // The fourth prompt takes the place of the reader's own, so the scorer is offered four prompts
    // taken from other readings.
    r.outcomes[kOtherSentences] = scorer.score(sentencesOf(job, split(job.fourth)), take, job, kOtherSentences);
    const std::string line = encode(i, r);
    // The whole line goes out in one write, because the workers share the pipe and POSIX keeps
    // writes of up to PIPE_BUF bytes from being mixed with those of others.
    if (write(out, line.data(), line.size()) != ssize_t(line.size())) return;
  }
}

std::vector<Result> runAll(const std::vector<Job>& jobs, size_t workers, bool stability,
                           const std::string& traceFolder) {
  std::vector<Result> results(jobs.size());
  // The jobs stay in the parent; only the index and the measurements come back from the workers.
  for (size_t i = 0; i < jobs.size(); ++i) results[i].job = jobs[i];
  int ends[2];
  if (pipe(ends) != 0) return results;
  std::vector<pid_t> children;
  for (size_t w = 0; w < workers; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      runJobs(jobs, w, workers, stability, ends[1], traceFolder);
      // _exit skips the flushing of stdio buffers copied by the fork. When standard output goes to
      // a file, the line main printed before the fork may still be in that buffer, and exit would
      // print it again for each worker.
      _exit(0);
    }
    children.push_back(child);
  }
  // The read below ends only when no process holds the write end open, so the parent must close
  // its own copy.
  close(ends[1]);
  std::string pending;
  size_t done = 0;
  char buffer[65536];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) {
    pending.append(buffer, size_t(n));
    // A read may end in the middle of a line or bring several. Complete lines are decoded and
    // removed, and the rest waits for the next read.
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      decode(pending.substr(0, end), results);
      if (++done % 100 == 0) std::fprintf(stderr, "%zu of %zu readings\n", done, jobs.size());
    }
  }
  close(ends[0]);
  // By now the pipe has reached its end, so waiting can't block a worker that still has results to
  // write.
  for (pid_t child : children) waitpid(child, nullptr, 0);
  return results;
}

bool accepted(const Outcome& o) { return o.score > 0; }
// An outcome that was not run has score 0 and so is never identified, which lets callers leave out
// a separate check of ran for this variant.
bool identified(const Result& r) {
  const Outcome& o = r.outcomes[kAsRead];
  return accepted(o) && o.best == r.job.position;
}

// An empty group gives 0 rather than a division by zero.
double percent(size_t part, size_t whole) { return whole ? 100.0 * double(part) / double(whole) : 0.0; }

// Counts of a yes/no figure by the bins of a key.
class Tally {
 public:
  void add(const std::string& bin, bool yes) {
    // The first use of a bin creates it with both counts at 0.
    auto& [count, total] = bins_[bin];
    count += yes;
    ++total;
  }
  void print(const char* title) const {
    std::printf("%s\n", title);
    for (const auto& [bin, counts] : bins_)
      std::printf("  %-24s %4zu / %4zu = %5.1f %%\n", bin.c_str(), counts.first, counts.second,
                  percent(counts.first, counts.second));
  }

 private:
  std::map<std::string, std::pair<size_t, size_t>> bins_;
};

// Tally prints its bins in string order, and the leading letters make that the numeric order. A
// limit belongs to the lower bin: exactly 1.5 words/s falls in b.
std::string rateBin(double wordsPerSecond) {
  if (wordsPerSecond <= 1.0) return "a: <= 1 word/s";
  if (wordsPerSecond <= 1.5) return "b: 1-1.5 words/s";
  if (wordsPerSecond <= 2.0) return "c: 1.5-2 words/s";
  if (wordsPerSecond <= 3.0) return "d: 2-3 words/s";
  return "e: > 3 words/s";
}

// Here a limit belongs to the upper bin, unlike in rateBin: exactly 4 s falls in c.
std::string lengthBin(double seconds) {
  if (seconds < 2) return "a: < 2 s";
  if (seconds < 4) return "b: 2-4 s";
  if (seconds < 6) return "c: 4-6 s";
  if (seconds < 10) return "d: 6-10 s";
  return "e: >= 10 s";
}

void report(const std::vector<Result>& results, bool stability) {
  size_t readings = 0, right = 0, rejected = 0, wrong = 0;
  Tally byAge, byRate, byLength;
  for (const Result& r : results) {
    const Outcome& o = r.outcomes[kAsRead];
    if (!o.ran) continue;
    ++readings;
    // These three counts exclude each other and together make up the readings: identified,
    // rejected, or accepted with the wrong sentence.
    right += identified(r);
    rejected += !accepted(o);
    wrong += accepted(o) && o.best != r.job.position;
    // A take without a measured speech span gets rate 0 and so lands in the slowest bin.
    const double rate = r.speechSeconds > 0 ? double(r.job.words.size()) / r.speechSeconds : 0;
    byAge.add(r.job.reading.child() ? "children" : "adults", !accepted(o));
    byRate.add(rateBin(rate), !accepted(o));
    byLength.add(lengthBin(r.takeSeconds), !accepted(o));
  }
  std::printf("readings: %zu\n", readings);
  std::printf("identified among 4: %zu = %.1f %%\n", right, percent(right, readings));
  std::printf("rejected (sentence score 0): %zu = %.1f %%\n", rejected, percent(rejected, readings));
  std::printf("wrong sentence picked: %zu = %.1f %%\n", wrong, percent(wrong, readings));
  byAge.print("rejected by age group:");
  byRate.print("rejected by speaking rate (words over the speech span):");
  byLength.print("rejected by take length:");

  // Words of identified readings.
  std::map<int32_t, size_t> values;
  std::map<std::string, std::pair<size_t, size_t>> flaggedWords;
  Tally flaggedByAge;
  size_t words = 0;
  for (const Result& r : results) {
    // Only here do the scored words belong to the prompt; with another sentence picked, score w
    // would be matched to the wrong word.
    if (!identified(r)) continue;
    const Outcome& o = r.outcomes[kAsRead];
    for (size_t w = 0; w < o.words.size() && w < r.job.words.size(); ++w) {
      ++words;
      ++values[o.words[w]];
      // 50 itself is not flagged.
      const bool flagged = o.words[w] < kFlagThreshold;
      flaggedByAge.add(r.job.reading.child() ? "children" : "adults", flagged);
      auto& [count, total] = flaggedWords[r.job.words[w]];
      count += flagged;
      ++total;
    }
  }
  flaggedByAge.print("words of identified readings scored below 50:");
  std::printf("word score distribution (%zu words):", words);
  // The division by 10 would put a score of 100 in a bin of its own, so the last bin takes it in
  // and covers 90 to 100.
  for (int decile = 0; decile < 10; ++decile) {
    size_t n = 0;
    for (const auto& [value, count] : values)
      if (value / 10 == decile || (decile == 9 && value == 100)) n += count;
    std::printf(" %d-%d: %.1f %%", decile * 10, decile == 9 ? 100 : decile * 10 + 9, percent(n, words));
  }
  std::printf("\n");
  // The map is ordered by score and max_element returns the first of equals, so a tie goes to the
  // lowest score.
  const auto commonest = std::max_element(values.begin(), values.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
  if (commonest != values.end())
    std::printf("commonest single score: %d, %.1f %% of words\n", commonest->first, percent(commonest->second, words));
  // A map can't be ordered by its counts, so the entries are copied to a vector. Words with equal
  // counts come out in no defined order.
  std::vector<std::pair<std::string, std::pair<size_t, size_t>>> ranked(flaggedWords.begin(), flaggedWords.end());
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
  std::printf("most flagged words:");
  for (size_t i = 0; i < ranked.size() && i < 12; ++i)
    std::printf(" %s %zu/%zu", ranked[i].first.c_str(), ranked[i].second.first, ranked[i].second.second);
  std::printf("\n");

  // The wrong-word case: only readings whose own prompt was identified count.
  size_t wrongTakes = 0, caughtFlagged = 0, caughtRejected = 0, othersWords = 0, othersFlagged = 0;
  for (const Result& r : results) {
    const Outcome& o = r.outcomes[kWrongWord];
    if (!o.ran || !identified(r)) continue;
    ++wrongTakes;
    // Refusing the take or picking another sentence also counts as noticing the wrong word. The
    // word scores are skipped then, so a reading is caught at most once and the two counts can be
    // added.
    if (!accepted(o) || o.best != r.job.position) {
      ++caughtRejected;
      continue;
    }
    for (size_t w = 0; w < o.words.size(); ++w) {
      if (int(w) == r.job.replacedIndex) {
        caughtFlagged += o.words[w] < kFlagThreshold;
      } else {
        // The reader did say these words, so flags among them show what the replaced word costs
        // its neighbours.
        ++othersWords;
        othersFlagged += o.words[w] < kFlagThreshold;
      }
    }
  }
  std::printf("one word replaced in the prompt (identified readings): %zu\n", wrongTakes);
  std::printf("  replaced word caught: %zu = %.1f %% (scored below 50: %zu = %.1f %%, take refused: %zu = %.1f %%)\n",
              caughtFlagged + caughtRejected, percent(caughtFlagged + caughtRejected, wrongTakes), caughtFlagged,
              percent(caughtFlagged, wrongTakes), caughtRejected, percent(caughtRejected, wrongTakes));
  std::printf("  other words scored below 50: %zu / %zu = %.1f %%\n", othersFlagged, othersWords,
              percent(othersFlagged, othersWords));

  size_t others = 0, othersRejected = 0;
  for (const Result& r : results) {
    if (!r.outcomes[kOtherSentences].ran) continue;
    ++others;
    // Rejection is the desired answer here, the opposite of the figures at the top.
    othersRejected += !accepted(r.outcomes[kOtherSentences]);
  }
  std::printf("readings scored against four other sentences, rejected: %zu / %zu = %.1f %%\n", othersRejected,
              others, percent(othersRejected, others));

  if (stability) {
    std::printf("accept/reject decisions flipped:\n");
    for (int v : {kGain, kQuieter, kLeadingSilence}) {
      size_t n = 0, flipped = 0;
      for (const Result& r : results) {
        if (!r.outcomes[v].ran || !r.outcomes[kAsRead].ran) continue;
        ++n;
        // Compares acceptance only; a change of the chosen sentence between two accepted runs is
        // not a flip.
        flipped += accepted(r.outcomes[v]) != accepted(r.outcomes[kAsRead]);
      }
      std::printf("  %-28s %4zu / %4zu = %.1f %%\n", kVariantNames[v], flipped, n, percent(flipped, n));
    }
  }

  std::vector<double> factors;
  for (const Result& r : results)
    if (r.outcomes[kAsRead].ran && r.takeSeconds > 0) factors.push_back(r.outcomes[kAsRead].seconds / r.takeSeconds);
  if (!factors.empty()) {
    // Sorted so that the percentile can be read by index: of 200 factors, p95 is the one at index
    // 200 × 95 / 100 = 190, and the last is the maximum.
    std::sort(factors.begin(), factors.end());
    double sum = 0;
    for (double f : factors) sum += f;
    std::printf("ASRDoASR real-time factor: mean %.3f, p95 %.3f, max %.3f\n", sum / double(factors.size()),
                factors[std::min(factors.size() - 1, factors.size() * 95 / 100)], factors.back());
  }
}

}  // namespace

int main(int argc, char** argv) {
  SpeakerSet which = SpeakerSet::HeldOut;
  size_t workers = 1, limit = 0;
  bool stability = true;
  std::string folder = testing::LearnerSpeech::defaultFolder();
  std::string traceFolder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option at the end of the line gets an empty value, so --jobs without a number gives one
    // worker and --limit without one gives no limit.
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (arg == "--set") {
      const std::string v = value;
      // A name that is not recognised selects the held-out speakers, as the default does.
      which = v == "tuning"        ? SpeakerSet::Tuning
              : v == "calibration" ? SpeakerSet::Calibration
              : v == "all"         ? SpeakerSet::All
                                   : SpeakerSet::HeldOut;
      ++i;
    } else if (arg == "--jobs") {
      workers = size_t(std::max(1, std::atoi(value)));
      ++i;
    } else if (arg == "--limit") {
      // 0 means no limit, and negative or non-numeric input also ends up there.
      limit = size_t(std::max(0, std::atoi(value)));
      ++i;
    } else if (arg == "--data") {
      folder = value;
      ++i;
    } else if (arg == "--trace") {
      traceFolder = value;
      ++i;
    } else if (arg == "--no-stability") {
      stability = false;
    } else {
      std::fprintf(stderr, "usage: %s [--set held-out|tuning|calibration|all] [--jobs N] [--limit N] [--no-stability] [--data DIR] [--trace DIR]\n",
                   argv[0]);
      return 2;
    }
  }
  const auto set = testing::LearnerSpeech::open(folder);
  if (!set) {
    std::printf("skipped: no learner speech data set at %s\n", folder.c_str());
    // A missing data set is a skip, not a failure, hence exit code 0.
    return 0;
  }
  std::vector<LearnerReading> readings = set->readings(which);
  if (limit > 0 && limit < readings.size()) {
    // Spread over every speaker of the set: every k-th reading.
    std::vector<LearnerReading> spread;
    // With 1000 readings and a limit of 3 this picks 0, 333 and 666. As the limit is below the
    // number of readings, no index comes up twice.
    for (size_t i = 0; i < limit; ++i) spread.push_back(readings[i * readings.size() / limit]);
    readings = std::move(spread);
  }
  const phonetics::CmuDictionary dictionary("/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict");
  const std::vector<Job> jobs = makeJobs(readings, dictionary);
  std::printf("speakers: %s\n", which == SpeakerSet::HeldOut       ? "held out"
                                : which == SpeakerSet::Tuning      ? "tuning"
                                : which == SpeakerSet::Calibration ? "calibration fold"
                                                                   : "all");
  report(runAll(jobs, workers, stability, traceFolder), stability);
  return 0;
}
