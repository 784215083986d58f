/*
 * Runs the sentence scorer against a scripted recognizer, so the results it has to store are known
 * exactly. A test fills the script with what the next recognition reports, drives the scorer, then
 * compares the getters with the script and the log with what the recognizer was given. The usual
 * order is init, take, sentences, ASRDoASR, getters. Script and log are shared with the recognizer
 * inside the scorer, so a script changed between two ASRDoASR calls affects the second one.
 */
#include "scoring/sentence_scorer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "fake_recognizer.h"
#include "tests/support/take_state.h"

namespace quillo::scoring {
namespace {

using testing::FakeRecognizer;
using testing::RecognizerLog;
using testing::ScriptedResult;

// Counts the scorer's calls to its host, so a test can tell a call made once from one repeated.
struct HostLog final : ScorerHost {
  int playingCleared = 0, encoderLoads = 0, historyClears = 0;
  void clearPlayingFlag() override { ++playingCleared; }
  void loadEncoder() override { ++encoderLoads; }
  void clearHistory() override { ++historyClears; }
};

// A scorer over a fake recognizer, with a take of `samples` at `rate`.
class Scorer : public ::testing::Test {
 protected:
  // The result given here is what the recognizer's start reports; 0 makes ASRInit fail.
  explicit Scorer(int32_t initResult = 1)
      : scorer(host, take, folder, std::make_unique<FakeRecognizer>(log, script, initResult)) {}

  // The wave count is set apart from the sample count, so a test can place it right at the limit
  // while the take still holds 800 samples. With nullopt the take has no wave buffer.
  void setTake(uint32_t rate, int32_t sampleCount, std::optional<int32_t> waveCount) {
    quillo::testing::setTake(take, rate, std::vector<int16_t>(size_t(sampleCount), 7), waveCount);
  }
  // Leaves a take that passes the rate and wave count checks, so a later ASRDoASR reaches the
  // recognizer as soon as there is a sentence.
  void initWithTake() {
    ASSERT_TRUE(scorer.ASRInit());
    setTake(16000, 1000, 1022);
  }

  // The scorer's constructor is handed all the members before it, so it has to stay last: they are
  // then built before it and destroyed after it.
  HostLog host;
  audio::Take take;
  std::string folder = "/mod/";
  RecognizerLog log;
  ScriptedResult script;
  SentenceScorer scorer;
};

// ASRInit succeeds a single time per scorer. A second call returns false, and so does one after
// ASRRelease, without starting the recognizer or loading the encoder again.
TEST_F(Scorer, InitStartsTheRecognizerFromTheEnFolderOnce) {
  EXPECT_TRUE(scorer.ASRInit());
  EXPECT_EQ(log.initialised, std::vector<std::string>{"/mod/EN"});
  EXPECT_EQ(host.playingCleared, 1);
  EXPECT_EQ(host.encoderLoads, 1);
  EXPECT_FALSE(scorer.ASRInit());
  scorer.ASRRelease();
  EXPECT_FALSE(scorer.ASRInit());
  EXPECT_EQ(log.initialised.size(), 1u);
  EXPECT_EQ(host.encoderLoads, 1);
}

class FailingRecognizer : public Scorer {
 protected:
  FailingRecognizer() : Scorer(0) {}
};

// A failed start still counts as the one attempt: the second ASRInit returns false without trying
// again. Sentences are stored all the same, and ASRDoASR still passes them on.
TEST_F(FailingRecognizer, FailedInitStillSetsTheReadyFlagAndTheBuffers) {
  EXPECT_FALSE(scorer.ASRInit());
  EXPECT_TRUE(scorer.recognizerReady());
  EXPECT_FALSE(scorer.ASRInit());
  EXPECT_EQ(log.initialised.size(), 1u);
  scorer.ASRInputSentence(1, "kept", "", "", "");
  setTake(16000, 100, 122);
  scorer.ASRDoASR();
  ASSERT_EQ(log.requests.size(), 1u);
  EXPECT_EQ(log.requests[0].sentences[0], "kept");
}

// A word with score 80 is stored first, so the zeros read afterwards come from the release and not
// from a scorer that never had a result. The second ASRDoASR and ASRRelease must leave every
// logged count as it was.
TEST_F(Scorer, ReleaseStopsTheRecognizerClearsTheHistoryAndLeavesTheScorerInert) {
  initWithTake();
  scorer.ASRInputSentence(1, "one", "", "", "");
  script = {.bestSentence = 0, .sentenceScore = 80, .wordCount = 1, .scores = {80}, .firstFrames = {0},
            .lastFrames = {9}};
  scorer.ASRDoASR();
  scorer.ASRRelease();
  EXPECT_EQ(log.released, 1);
  EXPECT_EQ(host.historyClears, 1);
  EXPECT_EQ(scorer.ASRGetScore(), 0);
  EXPECT_EQ(scorer.ASRGetWordCount(), 0);
  EXPECT_EQ(scorer.ASRGetWordScore(0), 0);
  EXPECT_EQ(scorer.ASRGetCorrectStr(), "");
  scorer.ASRDoASR();
  scorer.ASRRelease();
  EXPECT_EQ(log.requests.size(), 1u);
  EXPECT_EQ(log.released, 1);
  EXPECT_EQ(host.historyClears, 1);
}

// The take would qualify and sentences are given, so the missing ASRInit is the one reason nothing
// happens. Even the sentence count stays 0 after a call that passes 2.
TEST_F(Scorer, EveryCallBeforeInitDoesNothing) {
  setTake(16000, 1000, 1022);
  scorer.ASRInputSentence(2, "a", "b", "", "");
  scorer.ASRInputSentenceWithPron(1, "a(AH)", "", "", "");
  scorer.ASRInputIntonation(1, 1, 1, 1, 1);
  scorer.ASRDoASR();
  scorer.ASRRelease();
  EXPECT_TRUE(log.requests.empty());
  EXPECT_TRUE(log.pronunciations.empty());
  EXPECT_EQ(log.released, 0);
  EXPECT_EQ(host.historyClears, 0);
  EXPECT_EQ(scorer.sentenceCount(), 0);
  EXPECT_EQ(scorer.ASRGetCorrectOne(), 0);
  EXPECT_EQ(scorer.ASRGetScore(), 0);
  EXPECT_EQ(scorer.ASRGetIntonationScore(), 0);
  EXPECT_EQ(scorer.ASRGetCorrectStr(), "");
  EXPECT_EQ(scorer.ASRGetWordPattern(0), "");
}

// The count passed in and the count the scorer then holds. Values above four are cut to 4, while a
// negative one is kept as it is.
struct CountCase {
  int32_t given;
  int32_t stored;
};

class SentenceCount : public Scorer, public ::testing::WithParamInterface<CountCase> {};

// Four old texts go in first, so a buffer that is skipped would show one of them. Both input calls
// have to store the same count for the same argument.
TEST_P(SentenceCount, IsCappedAtFourAndAllBuffersAreReplaced) {
  initWithTake();
  scorer.ASRInputSentence(4, "old1", "old2", "old3", "old4");
  scorer.ASRInputSentence(GetParam().given, "s1", "s2", "s3", "s4");
  EXPECT_EQ(scorer.sentenceCount(), GetParam().stored);
  scorer.ASRInputSentence(4, "s1", "s2", "s3", "s4");  // to see the buffers
  scorer.ASRInputSentenceWithPron(GetParam().given, "w1(A)", "w2(B)", "w3(C)", "w4(D)");
  EXPECT_EQ(scorer.sentenceCount(), GetParam().stored);
  // Without sentences ASRDoASR makes no request, so there is no log entry to read the buffers
  // from.
  if (GetParam().stored <= 0) return;
  scorer.ASRDoASR();
  ASSERT_EQ(log.requests.size(), 1u);
  EXPECT_EQ(log.requests[0].sentenceCount, GetParam().stored);
  // All four texts are expected even when the count is 2: the count limits what is recognised, not
  // which buffers are written. The space after each word comes from joining the items.
  EXPECT_EQ(log.requests[0].sentences, (std::vector<std::string>{"w1 ", "w2 ", "w3 ", "w4 "}));
}

INSTANTIATE_TEST_SUITE_P(Counts, SentenceCount,
                         ::testing::Values(CountCase{7, 4}, CountCase{4, 4}, CountCase{2, 2},
                                           CountCase{0, 0}, CountCase{-3, -3}));

// Punctuation, leading blanks and double spaces must survive here, unlike in the form with
// pronunciations, which skips blanks before an item.
TEST_F(Scorer, PlainSentencesAreCopiedUnchangedAndAnEmptyOneStaysEmpty) {
  initWithTake();
  scorer.ASRInputSentence(4, "Hello, world!", " two  spaces ", "", "last");
  scorer.ASRDoASR();
  ASSERT_EQ(log.requests.size(), 1u);
  EXPECT_EQ(log.requests[0].sentences,
            (std::vector<std::string>{"Hello, world!", " two  spaces ", "", "last"}));
}

// Plain text is cut at the character limit, wherever that falls in a word.
TEST_F(Scorer, OverLongPlainSentenceKeeps1023Characters) {
  initWithTake();
  scorer.ASRInputSentence(1, std::string(2000, 'x'), "", "", "");
  scorer.ASRDoASR();
  EXPECT_EQ(log.requests.at(0).sentences[0], std::string(1023, 'x'));
}

// The text holds items written as word(pronunciation); the other two fields are the joined
// sentence and the pairs expected in the log, in order.
struct GrammarSentenceCase {
  const char* name;
  std::string text;
  std::string sentence;
  std::vector<std::pair<std::string, std::string>> registered;
};

class GrammarSentence : public Scorer, public ::testing::WithParamInterface<GrammarSentenceCase> {};

// Registration happens during the input call, so the log is compared before ASRDoASR. The best
// sentence is set to 0 so that ASRGetCorrectStr returns the first buffer.
TEST_P(GrammarSentence, JoinsWordsAndRegistersShortOnes) {
  initWithTake();
  scorer.ASRInputSentenceWithPron(1, GetParam().text, "", "", "");
  EXPECT_EQ(log.pronunciations, GetParam().registered);
  script.bestSentence = 0;
  scorer.ASRDoASR();
  EXPECT_EQ(scorer.ASRGetCorrectStr(), GetParam().sentence);
}

// The two sides of the length limit for registering: the 19-character word is registered, the
// 20-character one appears in the sentence alone.
const std::string k19(19, 'n');
const std::string k20(20, 't');

// In "big (B IH G)" the blank belongs to the word, and the joining space makes two. "broken(B R"
// has no closing parenthesis, so it is neither registered nor added, and the words before it stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrammarSentence,
    ::testing::Values(
        GrammarSentenceCase{"two_items_in_order", "A(X)B(Y)", "A B ", {{"A", "X"}, {"B", "Y"}}},
        GrammarSentenceCase{"whitespace_skipped_before_items", "\n hi(HH AY) \t there(DH EH R)\r\n",
                            "hi there ", {{"hi", "HH AY"}, {"there", "DH EH R"}}},
        GrammarSentenceCase{"space_before_paren_is_part_of_word", "big (B IH G)", "big  ",
                            {{"big ", "B IH G"}}},
        GrammarSentenceCase{"19_characters_registered_20_not", k19 + "(N)" + k20 + "(T)",
                            k19 + " " + k20 + " ", {{k19, "N"}}},
        GrammarSentenceCase{"empty_pronunciation_registered", "hm()", "hm ", {{"hm", ""}}},
        GrammarSentenceCase{"blank_text_gives_empty_sentence", "  \t ", "", {}},
        GrammarSentenceCase{"malformed_item_ends_sentence", "ok(OW K) broken(B R", "ok ",
                            {{"ok", "OW K"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scorer, GrammarSentenceEndsAtTheLastWholeWordThatFits) {
  initWithTake();
  // 100 words of 10 characters and a space fill 1100 characters; 93 fit in 1023.
  std::string text;
  // The letters repeat after 26 words, so word 26 equals word 0; the 100 log entries expected
  // below include such repeats.
  for (int i = 0; i < 100; ++i) text += std::string(10, char('a' + i % 26)) + "(AH)";
  scorer.ASRInputSentenceWithPron(1, text, "", "", "");
  scorer.ASRDoASR();
  const std::string sentence = log.requests.at(0).sentences[0];
  // 93 words of 11 characters make exactly 1023; a 94th would need 1034.
  EXPECT_EQ(sentence.size(), 93u * 11u);
  EXPECT_EQ(sentence.back(), ' ');
  // Words that no longer fit in the sentence are still registered.
  EXPECT_EQ(log.pronunciations.size(), 100u);
}

struct TakeCase {
  const char* name;
  uint32_t rate;
  int32_t waveCount;
  bool buffer;
  bool recognised;
};

class QualifyingTake : public Scorer, public ::testing::WithParamInterface<TakeCase> {};

// The first take leaves a score of 55. A take that does not qualify must keep that score and add
// no request, while a qualifying one replaces it with 90.
TEST_P(QualifyingTake, OnlyA16kHzTakeAboveWaveCount22IsRecognised) {
  ASSERT_TRUE(scorer.ASRInit());
  scorer.ASRInputSentence(1, "one", "", "", "");
  setTake(16000, 500, 522);
  script = {.bestSentence = 0, .sentenceScore = 55, .intonationScore = 40, .wordCount = 1, .scores = {55},
            .firstFrames = {1}, .lastFrames = {5}};
  scorer.ASRDoASR();  // the previous results
  script = {.bestSentence = 0, .sentenceScore = 90, .wordCount = 1, .scores = {90}, .firstFrames = {2},
            .lastFrames = {6}};
  setTake(GetParam().rate, 800, GetParam().buffer ? std::optional(GetParam().waveCount) : std::nullopt);
  scorer.ASRDoASR();
  EXPECT_EQ(log.requests.size(), GetParam().recognised ? 2u : 1u);
  EXPECT_EQ(scorer.ASRGetScore(), GetParam().recognised ? 90 : 55);
  EXPECT_EQ(scorer.ASRGetWordScore(0), GetParam().recognised ? 90 : 55);
  if (GetParam().recognised) {
    // The recognizer gets the number of samples, 800, and not the wave count of 23.
    EXPECT_EQ(log.requests.back().sampleCount, 800);
  }
}

// Each rejected case breaks one condition: a wave count of 22 is just too low where 23 passes, the
// rate is not 16000, or the buffer is absent.
INSTANTIATE_TEST_SUITE_P(Takes, QualifyingTake,
                         ::testing::Values(TakeCase{"qualifies", 16000, 23, true, true},
                                           TakeCase{"wave_count_22", 16000, 22, true, false},
                                           TakeCase{"rate_8000", 8000, 822, true, false},
                                           TakeCase{"no_wave_buffer", 16000, 822, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text "one" is passed, but the count of 0 decides. The score is then a fixed 10, with no
// words.
TEST_F(Scorer, NoSentencesGiveScore10WithoutCallingTheRecognizer) {
  initWithTake();
  scorer.ASRInputSentence(0, "one", "", "", "");
  scorer.ASRDoASR();
  EXPECT_TRUE(log.requests.empty());
  EXPECT_EQ(scorer.ASRGetScore(), 10);
  EXPECT_EQ(scorer.ASRGetCorrectOne(), 0);
  EXPECT_EQ(scorer.ASRGetWordCount(), 0);
}

TEST_F(Scorer, RecognisesWithTheTakeStoreLockReleased) {
  initWithTake();
  scorer.ASRInputSentence(1, "one", "", "", "");
  // Another thread, as the capture thread would, takes the lock while the recognition runs.
  std::future<void> other;
  bool tookTheLock = false;
  log.duringRecognition = [&] {
    // The future lives outside the callback because one from std::async waits for its task when
    // destroyed. Were the lock held during recognition, a local future would block here for good;
    // this way the wait gives up after five seconds and the test fails.
    other = std::async(std::launch::async, [&] { audio::TakeGuard guard(take.lock()); });
    tookTheLock = other.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  };
  scorer.ASRDoASR();
  EXPECT_TRUE(tookTheLock);
  EXPECT_EQ(log.requests.at(0).sampleCount, 1000);
}

// The best sentence is a zero-based index, so 1 selects "second one". The pitch contour must come
// back whole, including its leading zero.
TEST_F(Scorer, StoresTheResultAndReadsTheBestSentence) {
  initWithTake();
  scorer.ASRInputSentence(3, "first", "second one", "third", "");
  script = {.bestSentence = 1, .sentenceScore = 77, .intonationScore = 64, .wordCount = 2,
            .scores = {70, 84}, .firstFrames = {3, 20}, .lastFrames = {19, 40}, .pitch = {0, 120, 130}};
  scorer.ASRDoASR();
  EXPECT_EQ(scorer.ASRGetCorrectOne(), 1);
  EXPECT_EQ(scorer.ASRGetCorrectStr(), "second one");
  EXPECT_EQ(scorer.ASRGetScore(), 77);
  EXPECT_EQ(scorer.ASRGetIntonationScore(), 64);
  EXPECT_EQ(scorer.ASRGetWordCount(), 2);
  EXPECT_EQ(scorer.ASRGetWordScore(1), 84);
  EXPECT_EQ(scorer.wordFirstFrame(1), 20);
  EXPECT_EQ(scorer.wordLastFrame(1), 40);
  EXPECT_EQ(scorer.pitchContour(), (PitchContour{0, 120, 130}));
}

// The second result still reports a word with score 99, but its sentence score of 0 must win and
// also clear the word left by the first.
TEST_F(Scorer, ZeroSentenceScoreLeavesNoWords) {
  initWithTake();
  scorer.ASRInputSentence(1, "one", "", "", "");
  script = {.sentenceScore = 60, .wordCount = 1, .scores = {60}, .firstFrames = {0}, .lastFrames = {1}};
  scorer.ASRDoASR();
  script = {.sentenceScore = 0, .wordCount = 1, .scores = {99}, .firstFrames = {0}, .lastFrames = {1}};
  scorer.ASRDoASR();
  EXPECT_EQ(scorer.ASRGetWordCount(), 0);
  EXPECT_EQ(scorer.ASRGetWordScore(0), 0);
}

struct WordCountCase {
  int32_t reported;
  size_t tableSize;
  int32_t stored;
};

class ReportedWordCount : public Scorer, public ::testing::WithParamInterface<WordCountCase> {};

// Scores run from 1 upwards, so the last stored word's score equals the stored count: with 256
// stored, index 255 holds 256.
TEST_P(ReportedWordCount, IsKeptWithinTheTables) {
  initWithTake();
  scorer.ASRInputSentence(1, "one", "", "", "");
  const size_t n = GetParam().tableSize;
  script.sentenceScore = 50;
  script.wordCount = GetParam().reported;
  for (size_t i = 0; i < n; ++i) {
    script.scores.push_back(int32_t(i) + 1);
    script.firstFrames.push_back(int32_t(i));
    script.lastFrames.push_back(int32_t(i));
  }
  scorer.ASRDoASR();
  EXPECT_EQ(scorer.ASRGetWordCount(), GetParam().stored);
  if (GetParam().stored > 0) {
    EXPECT_EQ(scorer.ASRGetWordScore(GetParam().stored - 1), GetParam().stored);
  }
}

// 300 words are cut to 256, a negative count becomes 0, and a count of 2 with empty tables stores
// nothing.
INSTANTIATE_TEST_SUITE_P(Counts, ReportedWordCount,
                         ::testing::Values(WordCountCase{3, 3, 3}, WordCountCase{300, 300, 256},
                                           WordCountCase{-1, 3, 0}, WordCountCase{2, 0, 0}));

// A best sentence of 7 lies beyond the four buffers and gives an empty text. Word index 1 is one
// past the single word, and 256 is one past the largest table.
TEST_F(Scorer, OutOfRangeGettersAnswerZeroOrEmpty) {
  initWithTake();
  scorer.ASRInputSentence(1, "one", "", "", "");
  script = {.bestSentence = 7, .sentenceScore = 50, .wordCount = 1, .scores = {50}, .firstFrames = {0},
            .lastFrames = {1}};
  scorer.ASRDoASR();
  EXPECT_EQ(scorer.ASRGetCorrectStr(), "");
  EXPECT_EQ(scorer.ASRGetWordScore(-1), 0);
  EXPECT_EQ(scorer.ASRGetWordScore(256), 0);
  EXPECT_EQ(scorer.ASRGetWordPattern(1), "");
  EXPECT_EQ(scorer.ASRGetWordPattern(-1), "");
  EXPECT_EQ(scorer.ASRGetWordProsody(1, 3), "");
}

struct ContourCountCase {
  int32_t count;
  bool kept;
};

class ContourCopy : public Scorer, public ::testing::WithParamInterface<ContourCountCase> {};

// The script always holds three pitch values, and the reported count decides: 2 leaves the contour
// empty, 3 keeps it.
TEST_P(ContourCopy, KeepsMoreThanTwoValues) {
  initWithTake();
  scorer.ASRInputSentence(1, "one", "", "", "");
  script = {.sentenceScore = 50, .pitch = {100, 110, 120}, .pitchCount = GetParam().count};
  scorer.ASRDoASR();
  EXPECT_EQ(scorer.pitchContour().size(), GetParam().kept ? size_t(GetParam().count) : 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, ContourCopy,
                         ::testing::Values(ContourCountCase{2, false}, ContourCountCase{3, true}));

// The first argument can lower the sentence count but not raise it: 3 on a count of 0 leaves 0,
// and 2 on a count of 4 gives 2. The next ASRInputSentence sets the count afresh, while the four
// values stay for later requests.
TEST_F(Scorer, IntonationLowersTheCountAndTravelsWithEveryRequest) {
  initWithTake();
  scorer.ASRInputIntonation(3, 1, 2, 3, 4);  // before any sentence: the count stays 0
  EXPECT_EQ(scorer.sentenceCount(), 0);
  scorer.ASRInputSentence(4, "a", "b", "c", "d");
  EXPECT_EQ(scorer.sentenceCount(), 4);
  scorer.ASRInputIntonation(2, 0.5f, -1, 0, 2);
  scorer.ASRDoASR();
  scorer.ASRInputSentence(4, "a", "b", "c", "d");  // the values stay
  scorer.ASRDoASR();
  ASSERT_EQ(log.requests.size(), 2u);
  EXPECT_EQ(log.requests[0].sentenceCount, 2);
  EXPECT_EQ(log.requests[0].intonations, (std::vector<float>{0.5f, -1, 0, 2}));
  EXPECT_EQ(log.requests[1].sentenceCount, 4);
  EXPECT_EQ(log.requests[1].intonations, (std::vector<float>{0.5f, -1, 0, 2}));
}

// First and last frames are both included: word 0 covers frames 0 to 2, or 90, 150, 200, which
// reads as "LMH". Word 1 covers frames 3 to 5, the same values falling, hence "HML".
TEST_F(Scorer, PatternAndProsodyReadTheWordsFramesOfTheContour) {
  initWithTake();
  scorer.ASRInputSentence(1, "rise fall", "", "", "");
  script = {.sentenceScore = 50, .wordCount = 2, .scores = {50, 50}, .firstFrames = {0, 3},
            .lastFrames = {2, 5}, .pitch = {90, 150, 200, 200, 150, 90}};
  scorer.ASRDoASR();
  EXPECT_EQ(scorer.ASRGetWordPattern(0), "LMH");
  EXPECT_EQ(scorer.ASRGetWordPattern(1), "HML");
  EXPECT_EQ(scorer.ASRGetWordProsody(1, 3), "200.0 150.0 90.0");
}

}  // namespace
}  // namespace quillo::scoring
