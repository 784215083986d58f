// The recognizer's stages on hand-made decodings, takes and contours: no
// decoder runs here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engines/sentrec/intonation.h"
#include "engines/sentrec/neighbour_words.h"
#include "engines/sentrec/phone_distance.h"
#include "engines/sentrec/phone_goodness.h"
#include "engines/sentrec/rival_phones.h"
#include "engines/sentrec/sentence_evidence.h"
#include "engines/sentrec/sentence_match.h"
#include "engines/sentrec/speech_span.h"
#include "engines/sentrec/word_scoring.h"

namespace sentrec {
namespace {

using Words = std::vector<std::string>;
using Path = std::vector<Segment>;

Segment word(const std::string& w, int32_t first, int32_t last, int32_t acousticScore = 0) {
  return {w, first, last, acousticScore, false, w};
}
Segment filler(int32_t first, int32_t last, int32_t acousticScore = 0) {
  return {"<sil>", first, last, acousticScore, true, "<sil>"};
}

// --- Reading the path as a sentence ---

struct MatchCase {
  const char* name;
  std::vector<Words> sentences;
  Words heard;
  int32_t sentence;
};

class SentenceMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SentenceMatching, ThePathIsOneSentenceWordForWord) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(matchSentence(c.sentences, c.heard), c.sentence);
}

const std::vector<Words> kGreetings = {{"good", "morning"}, {"good", "morning", "sir"}, {"hello", "there"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, SentenceMatching,
    ::testing::Values(MatchCase{"all_words_heard", kGreetings, {"hello", "there"}, 2},
                      MatchCase{"exact_words_beat_a_longer_sentence", kGreetings, {"good", "morning"}, 0},
                      MatchCase{"the_longer_sentence", kGreetings, {"good", "morning", "sir"}, 1},
                      MatchCase{"first_of_equal_sentences", {{"yes"}, {"yes"}}, {"yes"}, 0},
                      MatchCase{"word_out_of_order_is_no_sentence", kGreetings, {"morning", "good"}, -1},
                      MatchCase{"missing_word_is_no_sentence", kGreetings, {"hello"}, -1},
                      MatchCase{"empty_path_is_no_sentence", kGreetings, {}, -1},
                      MatchCase{"empty_sentence_is_never_read", {{}, {"yes"}}, {"yes"}, 1},
                      MatchCase{"empty_sentence_does_not_match_an_empty_path", {{}}, {}, -1},
                      MatchCase{"no_sentences", {}, {"yes"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Goodness and scores ---

TEST(FrameScores, SpreadsEachPhoneOverItsFramesInsideTheTake) {
  const Path loop = {word("#HH", -2, 1, -40), word("#AH", 2, 3, -10), word("#L", 5, 8, -80)};
  EXPECT_EQ(frameScores(loop, 7), (std::vector<double>{-10, -10, -5, -5, 0, -20, -20}));
  EXPECT_EQ(frameScores(loop, 0), std::vector<double>{});
  EXPECT_EQ(frameScores(loop, -3), std::vector<double>{});
  EXPECT_EQ(frameScores({word("#AA", 3, 2, -50)}, 4), (std::vector<double>{0, 0, 0, 0}));
}

struct WordsCase {
  const char* name;
  Path path;
  std::vector<double> goodness;
};

// The free phone loop scores every frame -10: a segment's own goodness is its
// acoustic score per frame + 10.
class WordScoring : public ::testing::TestWithParam<WordsCase> {
 protected:
  const std::vector<double> loop = std::vector<double>(30, -10.0);
};

TEST_P(WordScoring, GoodnessPerWordWithSpeechInFillersGivenToTheWorseNeighbour) {
  const WordsCase& c = GetParam();
  const auto words = scoreWords(c.path, loop);
  ASSERT_EQ(words.size(), c.goodness.size());
  size_t i = 0;
  for (const Segment& s : c.path) {
    if (s.filler) continue;
    EXPECT_EQ(words[i].first, s.first) << i;
    EXPECT_EQ(words[i].last, s.last) << i;
    EXPECT_NEAR(words[i].goodness, c.goodness[i], 1e-9) << i;
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordScoring,
    ::testing::Values(
        WordsCase{"against_the_loop_per_frame", {word("a", 0, 3, -100), word("b", 4, 5, 10)}, {-15, 15}},
        WordsCase{"filler_goes_back_to_the_worse_word",
                  {word("a", 0, 3, -80), filler(4, 5, -80), word("b", 6, 9, -40)}, {-100.0 / 6, 0}},
        WordsCase{"filler_goes_on_to_the_worse_word",
                  {word("a", 0, 3, -40), filler(4, 5, -80), word("b", 6, 9, -80)}, {0, -100.0 / 6}},
        WordsCase{"fillers_in_a_row_both_counted",
                  {word("a", 0, 3, -80), filler(4, 5, -80), filler(6, 6, -50), word("b", 7, 10, -40)},
                  {-140.0 / 7, 0}},
        WordsCase{"filler_at_the_threshold_is_silence",
                  {word("a", 0, 3, -80), filler(4, 5, -60), word("b", 6, 9, -40)}, {-10, 0}},
        WordsCase{"filler_just_below_the_threshold_is_speech",
                  {word("a", 0, 3, -80), filler(4, 5, -61), word("b", 6, 9, -40)}, {-81.0 / 6, 0}},
        WordsCase{"leading_filler_ignored", {filler(0, 1, -200), word("a", 2, 5, -40)}, {0}},
        WordsCase{"trailing_filler_ignored", {word("a", 0, 3, -40), filler(4, 5, -200)}, {0}},
        WordsCase{"fillers_only", {filler(0, 5, -200)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordScoring, LoopFramesBeyondTheScoresCountAsZero) {
  const auto words = scoreWords({word("a", 28, 31, -80)}, std::vector<double>(30, -10.0));
  ASSERT_EQ(words.size(), 1u);
  EXPECT_DOUBLE_EQ(words[0].goodness, -15);  // (-80 - (-20)) / 4
}

// A word's score where its phones could not be aligned.
int32_t scoreOf(double goodness, double framesPerPhone, bool rivalWon) {
  return calibratedScore(goodness, std::nullopt, framesPerPhone, rivalWon);
}

TEST(Calibration, ChanceOfTheWordAsWrittenRisingWithGoodnessLoweredByARivalsWin) {
  // Scores rise with goodness, continuously, and stay inside 0..100.
  int32_t previous = -1;
  for (double goodness = -120; goodness <= 40; goodness += 0.5) {
    const int32_t score = scoreOf(goodness, kOrdinaryPace, false);
    EXPECT_GE(score, previous) << goodness;
    EXPECT_LE(score - previous, 3) << goodness;  // no step: the score is not two-valued
    EXPECT_GE(score, 0);
    EXPECT_LE(score, 100);
    EXPECT_LE(scoreOf(goodness, kOrdinaryPace, true), score) << goodness;
    previous = score;
  }
  // Beyond the range the calibration saw, the score holds its end value.
  EXPECT_EQ(scoreOf(-200, kOrdinaryPace, false), scoreOf(-80, kOrdinaryPace, false));
  EXPECT_EQ(scoreOf(60, kOrdinaryPace, false), scoreOf(20, kOrdinaryPace, false));
  // A word as good as the free loop is more likely right than not; one far below it is not.
  EXPECT_GT(scoreOf(0, kOrdinaryPace, false), 80);
  EXPECT_LT(scoreOf(-60, kOrdinaryPace, false), 10);
  EXPECT_LT(scoreOf(0, kOrdinaryPace, true), scoreOf(0, kOrdinaryPace, false) - 10);
}

TEST(Calibration, SlowSpeechNotMarkedDownFastSpeechScoredByGoodnessAlone) {
  // At the same goodness, a slow word scores higher; a fast one as at the ordinary pace.
  EXPECT_GT(scoreOf(-15, 25, false), scoreOf(-15, kOrdinaryPace, false) + 10);
  EXPECT_EQ(scoreOf(-15, 4, false), scoreOf(-15, kOrdinaryPace, false));
  // A word that goodness calls wrong stays below 50 however slowly it was said.
  EXPECT_LT(scoreOf(-60, 30, false), 50);
  // Rising with frames per phone, continuously, held beyond what the calibration saw.
  int32_t previous = scoreOf(-10, 1, false);
  for (double pace = 1; pace <= 60; pace += 0.25) {
    const int32_t score = scoreOf(-10, pace, false);
    EXPECT_GE(score, previous) << pace;
    EXPECT_LE(score - previous, 3) << pace;
    previous = score;
  }
  EXPECT_EQ(scoreOf(-10, 60, false), scoreOf(-10, 30, false));
}

TEST(Calibration, AWordWithOnePhoneFarOffScoresLower) {
  // Falling with the worst phone's goodness, continuously, held beyond what the calibration saw.
  int32_t previous = calibratedScore(-10, 10.0, kOrdinaryPace, false);
  for (double phone = 10; phone >= -300; phone -= 1) {
    const int32_t score = calibratedScore(-10, phone, kOrdinaryPace, false);
    EXPECT_LE(score, previous) << phone;
    EXPECT_LE(previous - score, 3) << phone;
    previous = score;
  }
  EXPECT_EQ(calibratedScore(-10, -300.0, kOrdinaryPace, false), calibratedScore(-10, -200.0, kOrdinaryPace, false));
  EXPECT_EQ(calibratedScore(-10, 10.0, kOrdinaryPace, false), calibratedScore(-10, 0.0, kOrdinaryPace, false));
  // With phones as words said as written mostly have them (median -84), a word a little
  // below the loop passes; with one phone as far off as any, it is flagged.
  EXPECT_GE(calibratedScore(-10, -84.0, kOrdinaryPace, false), 50);
  EXPECT_LT(calibratedScore(-10, -200.0, kOrdinaryPace, false), 50);
}

TEST(Calibration, WithPhonesTheWordsGoodnessPaceAndRivalStillCount) {
  for (const double phone : {-150.0, -84.0, -20.0}) {
    int32_t previous = calibratedScore(-120, phone, kOrdinaryPace, false);
    for (double goodness = -120; goodness <= 40; goodness += 0.5) {
      const int32_t score = calibratedScore(goodness, phone, kOrdinaryPace, false);
      EXPECT_GE(score, previous) << goodness;
      EXPECT_LE(score - previous, 3) << goodness;
      EXPECT_LE(calibratedScore(goodness, phone, kOrdinaryPace, true), score) << goodness;
      previous = score;
    }
    EXPECT_GT(calibratedScore(-15, phone, 25, false), calibratedScore(-15, phone, kOrdinaryPace, false)) << phone;
    EXPECT_EQ(calibratedScore(-15, phone, 4, false), calibratedScore(-15, phone, kOrdinaryPace, false)) << phone;
  }
  // A word that goodness calls wrong, with a phone as far off as a replaced word's mostly is,
  // stays below 50 however slowly it was said.
  EXPECT_LT(calibratedScore(-60, -143.0, 30, false), 50);
}

TEST(SentenceScore, MeanWordScoreRoundedAtLeastOne) {
  const auto scored = [](const std::vector<int32_t>& scores) {
    std::vector<ScoredWord> words;
    for (int32_t s : scores) words.push_back({0, 0, 0, s});
    return sentenceScore(words);
  };
  EXPECT_EQ(scored({}), 0);
  EXPECT_EQ(scored({100, 0, 0}), 33);
  EXPECT_EQ(scored({50, 51}), 51);
  EXPECT_EQ(scored({90}), 90);
  EXPECT_EQ(scored({0, 0}), 1);
  EXPECT_EQ(scored({0, 1}), 1);
}

// A word of `phones` phones; by default at an ordinary pace where its frames allow.
ScoredWord aligned(int32_t first, int32_t last, double goodness, int32_t phones = 0) {
  return {first, last, goodness, 0, phones > 0 ? phones : std::max<int32_t>((last - first + 1) / 12, 1)};
}

// --- Whether the take is the chosen sentence ---

struct EvidenceCase {
  const char* name;
  std::vector<ScoredWord> words;
  std::vector<Stretch> beside;
  double sentenceGoodness;
  double unfitShare;
  bool another;
};

class Evidence : public ::testing::TestWithParam<EvidenceCase> {};

TEST_P(Evidence, PerFrameOverTheWordsButTheWorstAndTheSpeechBesideThem) {
  const EvidenceCase& c = GetParam();
  const SentenceEvidence e = sentenceEvidence(c.words, c.beside);
  EXPECT_DOUBLE_EQ(e.goodness, c.sentenceGoodness);
  EXPECT_DOUBLE_EQ(e.unfitShare, c.unfitShare);
  EXPECT_EQ(isAnotherSentence(e), c.another);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Evidence,
    ::testing::Values(
        EvidenceCase{"fits", {aligned(0, 11, -5), aligned(12, 23, -5), aligned(24, 35, -5)}, {}, -5, 0, false},
        EvidenceCase{"weighed_by_frames", {aligned(0, 35, -10), aligned(36, 47, -2), aligned(48, 59, -30)}, {}, -8,
                     1.0 / 3, false},
        // A long word said as another one does not make the take another sentence.
        EvidenceCase{"worst_word_left_out", {aligned(0, 11, -5), aligned(12, 23, -5), aligned(24, 95, -60)}, {}, -5,
                     1.0 / 3, false},
        EvidenceCase{"poor_fit_per_frame", {aligned(0, 11, -21), aligned(12, 23, -22), aligned(24, 35, -40)}, {},
                     -21.5, 1.0 / 3, true},
        EvidenceCase{"most_words_unfit", {aligned(0, 11, 10), aligned(12, 23, -26), aligned(24, 35, -40)}, {}, -8,
                     2.0 / 3, true},
        EvidenceCase{"half_the_words_unfit_still_the_sentence", {aligned(0, 11, 0), aligned(12, 23, -26)}, {}, 0,
                     0.5, false},
        EvidenceCase{"only_word_counts", {aligned(0, 11, -30)}, {}, -30, 1, true},
        // Words at twice the ordinary pace fit worse per frame and are given it back...
        EvidenceCase{"slow_speech_at_its_pace",
                     {aligned(0, 23, -26, 1), aligned(24, 47, -26, 1), aligned(48, 71, -26, 1)}, {},
                     -26 + kGoodnessPerLogPace * std::log(2.0), 0, false},
        // ... which the same fit at the ordinary pace is not.
        EvidenceCase{"same_fit_at_ordinary_pace",
                     {aligned(0, 11, -26), aligned(12, 23, -26), aligned(24, 35, -26)}, {}, -26, 1, true},
        // Fast speech is taken at its fit: a third of the ordinary pace loses nothing.
        EvidenceCase{"fast_words_at_their_fit", {aligned(0, 3, -15, 1), aligned(4, 7, -15, 1), aligned(8, 11, -15, 1)},
                     {}, -15, 0, false},
        // Beyond the paces the calibration saw, a word's pace counts as the nearest it saw.
        EvidenceCase{"pace_held_at_its_ends", {aligned(0, 99, -30, 1), aligned(100, 111, -30, 1)}, {},
                     -30 + kGoodnessPerLogPace * std::log(30.0 / 12), 0.5, false},
        // Words that fit, beside speech a filler took: the sentence does not account for the take.
        EvidenceCase{"speech_beside_the_words",
                     {aligned(0, 11, -5), aligned(12, 23, -5), aligned(24, 35, -5)}, {{30, -60}},
                     (-5.0 * 24 - 60.0 * 30) / 54, 0, true},
        EvidenceCase{"a_little_speech_beside_the_words",
                     {aligned(0, 11, -5), aligned(12, 23, -5), aligned(24, 35, -5)}, {{6, -30}},
                     (-5.0 * 24 - 30.0 * 6) / 30, 0, false},
        EvidenceCase{"no_words", {}, {{30, -60}}, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BesideCase {
  const char* name;
  Path path;
  std::vector<Stretch> speech;
};

class SpeechBesideWords : public ::testing::TestWithParam<BesideCase> {};

// The loop scores -10 a frame over 60 frames: a filler scoring -10 a frame
// fits as well as the loop (silence), one scoring -50 a frame held speech.
TEST_P(SpeechBesideWords, FillersBeforeTheFirstWordAndAfterTheLastThatHeldSpeech) {
  const BesideCase& c = GetParam();
  const auto speech = speechBesideWords(c.path, std::vector<double>(60, -10.0));
  ASSERT_EQ(speech.size(), c.speech.size());
  for (size_t i = 0; i < speech.size(); ++i) {
    EXPECT_EQ(speech[i].frames, c.speech[i].frames) << i;
    EXPECT_DOUBLE_EQ(speech[i].goodness, c.speech[i].goodness) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechBesideWords,
    ::testing::Values(
        BesideCase{"silence_around_the_words", {filler(0, 9, -100), word("a", 10, 29), filler(30, 59, -300)}, {}},
        BesideCase{"speech_before_and_after",
                   {filler(0, 9, -500), filler(10, 14, -50), word("a", 15, 29), filler(30, 39, -100),
                    filler(40, 59, -1000)},
                   {{10, -40}, {20, -40}}},
        // A filler between words is the words' own business (it counts with the worse neighbour).
        BesideCase{"between_words_left_out", {word("a", 0, 9), filler(10, 29, -1000), word("b", 30, 59)}, {}},
        BesideCase{"just_below_silence", {word("a", 0, 49), filler(50, 59, -301)}, {{10, -20.1}}},
        // Frames beyond the loop's scores count as zero.
        BesideCase{"beyond_the_loop", {word("a", 0, 49), filler(50, 69, -1000)}, {{20, -45}}},
        BesideCase{"no_words", {filler(0, 59, -3000)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Rivals from the free phone loop ---

TEST(RivalPhones, LoopPhonesWhoseMiddleFrameLiesInTheWord) {
  const std::vector<ScoredWord> words = {aligned(0, 9, 0), aligned(10, 19, 0), aligned(20, 29, 0)};
  const Path loop = {word("#HH", 0, 3),     // middle 1
                     word("#AH", 4, 15),    // middle 9
                     word("#L", 16, 23),    // middle 19
                     filler(18, 20),        // middle 19, a filler
                     word("#OW", 24, 40)};  // middle 32, after the last word
  EXPECT_EQ(rivalPhones(words, loop), (std::vector<Words>{{"HH", "AH"}, {"L"}, {}}));
  EXPECT_EQ(rivalPhones({}, loop), std::vector<Words>{});
  EXPECT_EQ(rivalPhones(words, {}), (std::vector<Words>{{}, {}, {}}));
}

struct RivalCase {
  const char* name;
  Words words;
  std::vector<Words> chains;
  Path path;
  std::vector<bool> won;
};

class RivalWins : public ::testing::TestWithParam<RivalCase> {};

TEST_P(RivalWins, WordsWhoseChainOrNeighbourThePathTook) {
  const RivalCase& c = GetParam();
  EXPECT_EQ(rivalWon(c.path, c.words, c.chains), c.won);
}

// Sentence "the mat sat": "mat" has the chain B EH D, "the" none, "sat" S AE.
const Words kSentence = {"the", "mat", "sat"};
const std::vector<Words> kChains = {{}, {"B", "EH", "D"}, {"S", "AE"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, RivalWins,
    ::testing::Values(
        RivalCase{"all_words", kSentence, kChains, {word("the", 0, 4), word("mat", 5, 9), word("sat", 10, 14)},
                  {false, false, false}},
        RivalCase{"one_chain", kSentence, kChains,
                  {word("the", 0, 4), word("#B", 5, 6), word("#EH", 7, 8), word("#D", 9, 9),
                   word("sat", 10, 14)},
                  {false, true, false}},
        RivalCase{"chain_after_a_chain", kSentence, kChains,
                  {word("the", 0, 4), word("#B", 5, 6), word("#EH", 7, 8), word("#D", 9, 9),
                   word("#S", 10, 11), word("#AE", 12, 14)},
                  {false, true, true}},
        RivalCase{"fillers_skipped", kSentence, kChains,
                  {filler(0, 2), word("the", 3, 4), filler(5, 5), word("mat", 6, 9), filler(10, 10),
                   word("#S", 11, 11), filler(12, 12), word("#AE", 13, 14), filler(15, 20)},
                  {false, false, true}},
        RivalCase{"neighbour_words", kSentence, kChains,
                  {word("the", 0, 4), word("bat", 5, 9), word("set", 10, 14)}, {false, true, true}},
        RivalCase{"neighbour_after_a_chain", kSentence, kChains,
                  {word("#DH", 0, 4), word("bed", 5, 9), word("sat", 10, 14)}, {true, true, false}},
        RivalCase{"one_phone_chains_in_a_row", {"x", "w", "y"}, {{"AA"}, {"B"}, {"K"}},
                  {word("#AA", 0, 3), word("#B", 4, 6), word("y", 7, 9)}, {true, true, false}},
        RivalCase{"stray_phone_where_no_chain_ends_at_once", kSentence, kChains,
                  {word("#DH", 0, 4), word("mat", 5, 9), word("sat", 10, 14)}, {true, false, false}},
        RivalCase{"path_longer_than_the_sentence", {"x"}, {{"AA"}},
                  {word("#AA", 0, 3), word("#B", 4, 6), word("y", 7, 9)}, {true}},
        RivalCase{"fewer_chains_than_words", kSentence, {},
                  {word("#DH", 0, 4), word("mat", 5, 9), word("sat", 10, 14)}, {true, false, false}},
        RivalCase{"empty_path", kSentence, kChains, {}, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Each phone of the aligned words ---

struct PhonesCase {
  const char* name;
  std::vector<Words> wordPhones;
  Path path;
  std::vector<std::vector<double>> goodness;  // per word, per phone; none when the path does not fit
};

class PhonesOfWords : public ::testing::TestWithParam<PhonesCase> {};

TEST_P(PhonesOfWords, EachPhoneToItsWordWithItsScorePerFrame) {
  const PhonesCase& c = GetParam();
  const auto words = phonesOfWords(c.path, c.wordPhones);
  ASSERT_EQ(words.size(), c.goodness.size());
  for (size_t w = 0; w < words.size(); ++w) {
    ASSERT_EQ(words[w].size(), c.goodness[w].size()) << w;
    for (size_t p = 0; p < words[w].size(); ++p) {
      EXPECT_EQ(words[w][p].phone, c.wordPhones[w][p]) << w << " " << p;
      EXPECT_NEAR(words[w][p].goodness, c.goodness[w][p], 1e-9) << w << " " << p;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhonesOfWords,
    ::testing::Values(
        PhonesCase{"phones_split_among_words_fillers_skipped",
                   {{"DH", "AH"}, {"K", "AE", "T"}},
                   {filler(0, 9), word("#DH", 10, 13, -200), word("#AH", 14, 15, -20), filler(16, 19),
                    word("#K", 20, 24, -500), word("#AE", 25, 34, -300), word("#T", 35, 37, -90), filler(38, 50)},
                   {{-50, -10}, {-100, -30, -30}}},
        PhonesCase{"a_word_without_phones_keeps_its_place",
                   {{"AH"}, {}, {"T"}},
                   {word("#AH", 0, 1, -10), word("#T", 2, 3, -40)},
                   {{-5}, {}, {-20}}},
        PhonesCase{"a_phone_missing", {{"K", "AE", "T"}}, {word("#K", 0, 4), word("#AE", 5, 9)}, {}},
        PhonesCase{"a_phone_too_many", {{"K", "AE"}}, {word("#K", 0, 4), word("#AE", 5, 9), word("#T", 10, 12)}, {}},
        PhonesCase{"another_phone", {{"K", "AE"}}, {word("#K", 0, 4), word("#EH", 5, 9)}, {}},
        PhonesCase{"no_path", {{"K"}}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhonesOfWords, WorstPhoneOrNoneWithoutPhones) {
  const std::vector<AlignedPhone> phones = {{"K", 0, 4, -30}, {"AE", 5, 9, -120}, {"T", 10, 12, -60}};
  EXPECT_EQ(worstPhoneGoodness(phones), -120);
  EXPECT_EQ(worstPhoneGoodness({}), std::nullopt);
}

// --- How far apart pronunciations sound ---

struct CostCase {
  const char* a;
  const char* b;
  double cost;
};

class SubstitutionCosts : public ::testing::TestWithParam<CostCase> {};

TEST_P(SubstitutionCosts, CountTheFeaturesThatDiffer) {
  const CostCase& c = GetParam();
  EXPECT_DOUBLE_EQ(substitutionCost(phoneId(c.a), phoneId(c.b)), c.cost) << c.a << " " << c.b;
  EXPECT_DOUBLE_EQ(substitutionCost(phoneId(c.b), phoneId(c.a)), c.cost) << "symmetric";
}

INSTANTIATE_TEST_SUITE_P(Phones, SubstitutionCosts,
                         ::testing::Values(CostCase{"M", "M", 0}, CostCase{"M", "B", 0.4},  // manner
                                           CostCase{"P", "B", 0.4},                         // voicing
                                           CostCase{"T", "K", 0.4},                         // place
                                           CostCase{"M", "P", 0.8}, CostCase{"M", "K", 1.0},
                                           CostCase{"AE", "EH", 0.3},  // one step of height
                                           CostCase{"IY", "UW", 0.6},  // two of backness
                                           CostCase{"IY", "AA", 1.0},  // capped
                                           CostCase{"EH", "EY", 0.3},  // a glide
                                           CostCase{"AE", "T", 1.0},   // a vowel for a consonant
                                           CostCase{"XX", "T", 1.0}));  // not a phone of the model

TEST(PronunciationDistance, EditsWeighedByTheirSounds) {
  EXPECT_DOUBLE_EQ(pronunciationDistance(phoneIds("M AE T"), phoneIds("M AE T")), 0);
  EXPECT_DOUBLE_EQ(pronunciationDistance(phoneIds("M AE T"), phoneIds("B AE T")), 0.4);
  EXPECT_NEAR(pronunciationDistance(phoneIds("M AE T"), phoneIds("B EH D")), 1.1, 1e-12);
  EXPECT_DOUBLE_EQ(pronunciationDistance(phoneIds("M AE T"), phoneIds("M AE T S")), 1);  // an insertion
  EXPECT_DOUBLE_EQ(pronunciationDistance(phoneIds(""), phoneIds("AH V")), 2);
  EXPECT_EQ(phoneIds(" M  AE T "), phoneIds("M AE T"));
}

TEST(PronunciationDistance, OnlyVowelsApartIsNoConsonantDifference) {
  EXPECT_FALSE(differInAConsonant(phoneIds("SH IH P"), phoneIds("SH IY P")));  // ship, sheep
  EXPECT_TRUE(differInAConsonant(phoneIds("M AE T"), phoneIds("B AE T")));
  EXPECT_TRUE(differInAConsonant(phoneIds("M AE T"), phoneIds("M AE T S")));  // lengths differ
  EXPECT_TRUE(differInAConsonant(phoneIds("AH V"), phoneIds("AH AH")));       // a vowel for a consonant
}

// --- Neighbour words ---

std::vector<VocabularyWord> vocabulary(const std::vector<std::pair<std::string, std::string>>& words) {
  std::vector<VocabularyWord> v;
  for (const auto& [word, phones] : words) v.push_back({word, phoneIds(phones)});
  return v;
}

TEST(NeighbourWords, NearestFirstTheCommonerAmongEqualsWithoutTheWordItself) {
  NeighbourWords neighbours(vocabulary({{"met", "M EH T"},        // only a vowel apart: an accent
                                        {"bat", "B AE T"},        // 0.4
                                        {"mat", "M AE T"},        // the word itself
                                        {"matt", "M AE T"},       // the same sounds
                                        {"bed", "B EH D"},        // 1.1
                                        {"cat", "K AE T"},        // 1.0
                                        {"mad", "M AE D"},        // 0.4, less common than "bat"
                                        {"matters", "M AE T ER Z"},  // 2 insertions: too far
                                        {"a", "AH"}}));           // too far
  EXPECT_EQ(neighbours.of("mat", phoneIds("M AE T")), (Words{"bat", "mad", "cat", "bed"}));
  // Another pronunciation of the same token has neighbours of its own: "bed"
  // is nearer to M EH T than "cat" is.
  EXPECT_EQ(neighbours.of("mat", phoneIds("M EH T")), (Words{"bat", "mad", "bed", "cat"}));
}

TEST(NeighbourWords, AtMostTheirNumber) {
  std::vector<std::pair<std::string, std::string>> words;
  for (int i = 0; i < 40; ++i) words.push_back({"w" + std::to_string(i), "B AE T"});
  NeighbourWords neighbours(vocabulary(words));
  const Words& found = neighbours.of("mat", phoneIds("M AE T"));
  ASSERT_EQ(found.size(), NeighbourWords::kMaxNeighbours);
  EXPECT_EQ(found.front(), "w0");
  EXPECT_EQ(found.back(), "w29");
  EXPECT_TRUE(NeighbourWords({}).of("mat", phoneIds("M AE T")).empty());
}

TEST(CommonWords, CommonestFirstLettersOnly) {
  const Words words = commonWords("/usr/share/pocketsphinx/model/en-us/en-us.lm.bin", 8);
  EXPECT_EQ(words, (Words{"the", "to", "i", "and", "a", "of", "you", "that"}));
  EXPECT_EQ(commonWords("/usr/share/pocketsphinx/model/en-us/en-us.lm.bin", 50).size(), 50u);  // "it's" left out
  EXPECT_TRUE(commonWords("/nonexistent/model.lm.bin", 8).empty());
}

// --- The speech span of a take ---

constexpr int32_t kFrame = 160;

using Sound = std::pair<std::pair<int32_t, int32_t>, int16_t>;  // frames first..last at an amplitude

// A take of `frames` silent frames and `extraSamples` more, with `sounds` in it.
std::vector<int16_t> take(int32_t frames, const std::vector<Sound>& sounds, int32_t extraSamples = 0) {
  std::vector<int16_t> t(size_t(frames * kFrame + extraSamples), 0);
  for (const auto& [span, amplitude] : sounds)
    for (size_t i = size_t(span.first * kFrame); i < size_t((span.second + 1) * kFrame) && i < t.size(); ++i)
      t[i] = (i % 2) ? amplitude : int16_t(-amplitude);
  return t;
}

struct SpanCase {
  const char* name;
  std::vector<int16_t> take;
  int32_t firstFrame, frameCount;
};

class SpeechSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpeechSpans, SpeechWithHalfASecondEachSide) {
  const SpanCase& c = GetParam();
  const SpeechSpan span = speechSpan(c.take);
  EXPECT_EQ(span.firstFrame, c.firstFrame);
  EXPECT_EQ(span.frameCount, c.frameCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechSpans,
    ::testing::Values(
        SpanCase{"speech_in_the_middle", take(300, {{{100, 119}, 10000}}), 50, 120},
        SpanCase{"margin_clipped_at_the_start", take(300, {{{10, 19}, 10000}}), 0, 70},
        SpanCase{"margin_clipped_at_the_end", take(300, {{{280, 289}, 10000}}), 230, 70},
        SpanCase{"quiet_speech_within_40_db", take(300, {{{100, 109}, 10000}, {{200, 200}, 200}}), 50, 201},
        SpanCase{"noise_below_40_db_left_out", take(300, {{{100, 109}, 10000}, {{200, 200}, 50}}), 50, 110},
        SpanCase{"noise_everywhere_whole_take", take(300, {{{0, 299}, 300}, {{150, 150}, 3000}}), 0, 300},
        SpanCase{"silent_take_whole", take(300, {}), 0, 300},
        SpanCase{"partial_last_frame_counts", take(300, {}, 80), 0, 301},
        SpanCase{"speech_in_the_partial_last_frame", take(300, {{{300, 300}, 10000}}, 80), 250, 51},
        SpanCase{"empty_take", {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanSamples, TheSpansFramesClippedAtTheTake) {
  std::vector<int16_t> t(500);
  for (size_t i = 0; i < t.size(); ++i) t[i] = int16_t(i);
  const auto samplesOf = [&](int32_t first, int32_t count) { return spanSamples(t, {first, count}); };
  const auto range = [](int16_t from, int16_t to) {
    std::vector<int16_t> r;
    for (int16_t v = from; v < to; ++v) r.push_back(v);
    return r;
  };
  EXPECT_EQ(samplesOf(1, 1), range(160, 320));
  EXPECT_EQ(samplesOf(2, 10), range(320, 500));
  EXPECT_EQ(samplesOf(0, 4), t);
  EXPECT_EQ(samplesOf(4, 2), std::vector<int16_t>{});
  EXPECT_EQ(samplesOf(0, 0), std::vector<int16_t>{});
  EXPECT_EQ(spanSamples({}, {0, 0}), std::vector<int16_t>{});
}

TEST(SpanSamples, SpeechSpanOfAQuietStartAndEnd) {
  std::vector<int16_t> t = take(400, {{{200, 209}, 8000}});
  const auto samples = spanSamples(t, speechSpan(t));
  ASSERT_EQ(samples.size(), size_t(110 * kFrame));
  EXPECT_EQ(std::vector<int16_t>(samples.begin() + 50 * kFrame, samples.begin() + 60 * kFrame),
            std::vector<int16_t>(t.begin() + 200 * kFrame, t.begin() + 210 * kFrame));
}

// --- Intonation at the end of the sentence ---

using Piece = std::pair<int32_t, std::vector<int32_t>>;  // voiced frames from a frame on

std::vector<int32_t> hz(size_t frames, int32_t value) { return std::vector<int32_t>(frames, value); }

// 100 frames: the speaker at 200 Hz from frame 0 (the take's median), then
// the `pieces`; the sentence's second half is frames 60..99.
std::vector<int32_t> contour(const std::vector<Piece>& pieces, size_t speakerFrames = 60) {
  std::vector<int32_t> c(100, 0);
  std::fill_n(c.begin(), speakerFrames, 200);
  for (const auto& [at, values] : pieces) std::copy(values.begin(), values.end(), c.begin() + at);
  return c;
}

std::vector<int32_t> operator+(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<int32_t> kRising = contour({{80, {200, 200, 200, 200, 210, 220, 230, 240, 250, 260}}});
const std::vector<int32_t> kFalling = contour({{80, {200, 200, 200, 195, 190, 185, 181, 180, 179, 178}}});
const std::vector<int32_t> kFallingAway =
    contour({{80, hz(6, 200) + std::vector<int32_t>{195, 185, 175, 165}}});
const std::vector<int32_t> kLevel = contour({{80, hz(10, 200)}});
const std::vector<int32_t> kLevelAbove = contour({{80, hz(10, 240)}});
// Nothing voiced in the last 50 frames.
const std::vector<int32_t> kUnvoicedEnd = contour({}, 40);

struct MovementCase {
  const char* name;
  std::vector<int32_t> contour;
  int32_t first, last;
  std::optional<double> semitones;
};

class EndMovement : public ::testing::TestWithParam<MovementCase> {};

TEST_P(EndMovement, InSemitonesOverTheLastVoicedStretch) {
  const MovementCase& c = GetParam();
  const auto movement = endMovement(c.contour, c.first, c.last);
  ASSERT_EQ(movement.has_value(), c.semitones.has_value());
  if (movement) {
    EXPECT_NEAR(*movement, *c.semitones, 1e-6);
  }
}

// Expected values from the semitone levels, 12 log2(f / 200):
//   rising: stretch starts at 0, ends at mean(3.156, 3.863, 4.542) = 3.854: (3.854 + 3.854) / 2.
//   above the median: 0 across, 3.156 against the speaker: 1.578.
//   falling away: last 4 drop 195 -> 165 (-2.892), added once more to the mean.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndMovement,
    ::testing::Values(
        MovementCase{"rising", kRising, 60, 99, 3.853896495899544},
        MovementCase{"falling", kFalling, 60, 99, -1.9206650590553807},
        MovementCase{"falling_away_below_the_tracker", kFallingAway, 60, 99, -5.222712324964409},
        MovementCase{"level", kLevel, 60, 99, 0.0},
        MovementCase{"level_above_the_speaker", kLevelAbove, 60, 99, 1.5782064350027627},
        // A low voice at 100 Hz ending level an octave up: (0 + 12) / 2.
        MovementCase{"against_the_speakers_own_median", contour({{0, hz(60, 100)}, {80, hz(10, 200)}}), 60,
                     99, 6.0},
        // Starts at 300 Hz (7.020 semitones), ends at 200: (-7.020 + 0) / 2.
        MovementCase{"gap_of_three_bridged", contour({{70, hz(7, 300)}, {80, hz(6, 200)}}), 60, 99,
                     -3.509775004326938},
        MovementCase{"gap_of_four_ends_the_stretch", contour({{70, hz(6, 300)}, {80, hz(6, 200)}}), 60, 99,
                     0.0},
        // Edges of 2 frames: 0 to 3.156.
        MovementCase{"short_stretch_halves_its_edges", contour({{80, {200, 200, 240, 240}}}), 60, 99,
                     3.1564128700055254},
        // 250 250 250 250 200 200: ends at 1.288 from 3.863, and drops 3.863.
        MovementCase{"short_stretch_widened_to_the_last_six_voiced",
                     contour({{60, hz(10, 250)}, {95, hz(2, 200)}}), 60, 99, -4.506993328423072},
        // Frames 50..99: 240 240 240 240 200 200: ends at 1.052 from 3.156, and drops 3.156.
        MovementCase{"thin_part_widened_to_the_last_fifty_frames",
                     contour({{60, hz(4, 240)}, {95, hz(2, 200)}}), 90, 99, -3.6824816816731127},
        MovementCase{"nothing_voiced_near_the_end", kUnvoicedEnd, 60, 99, std::nullopt},
        MovementCase{"too_few_voiced_in_the_take", std::vector<int32_t>{0, 200, 210, 0, 220, 0}, 0, 5,
                     std::nullopt},
        MovementCase{"empty_contour", std::vector<int32_t>{}, 0, 10, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntonationCase {
  const char* name;
  float expected;
  std::vector<int32_t> contour;
  int32_t score;
};

class Intonation : public ::testing::TestWithParam<IntonationCase> {};

TEST_P(Intonation, ScoresTheEndMovementAgainstTheAskedDirection) {
  const IntonationCase& c = GetParam();
  EXPECT_EQ(intonationScore(c.expected, c.contour, 60, 99), c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Intonation,
    ::testing::Values(IntonationCase{"rise_asked_rising", 1.0f, kRising, 98},     // 50 + 12.5 x 3.854
                      IntonationCase{"rise_asked_falling", -1.0f, kRising, 2},    // 50 - 12.5 x 3.854
                      IntonationCase{"rise_asked_level", 0.0f, kRising, 4},       // 100 - 25 x 3.854
                      IntonationCase{"fall_asked_rising", 0.5f, kFalling, 26},    // 50 - 12.5 x 1.921
                      IntonationCase{"fall_asked_falling", -3.0f, kFalling, 74},  // 50 + 12.5 x 1.921
                      IntonationCase{"fall_asked_level", 0.0f, kFalling, 52},     // 100 - 25 x 1.921
                      IntonationCase{"level_asked_level", 0.0f, kLevel, 100},
                      IntonationCase{"level_asked_rising", 2.0f, kLevel, 50},
                      IntonationCase{"above_asked_rising", 1.0f, kLevelAbove, 70},  // 50 + 12.5 x 1.578
                      IntonationCase{"steep_fall_clamped_to_100", -1.0f, kFallingAway, 100},
                      IntonationCase{"steep_fall_asked_rising_clamped_to_0", 1.0f, kFallingAway, 0},
                      IntonationCase{"steep_fall_asked_level_clamped_to_0", 0.0f, kFallingAway, 0},
                      IntonationCase{"unvoiced_end_scores_0", 0.0f, kUnvoicedEnd, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sentrec
