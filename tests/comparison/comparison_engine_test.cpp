// The comparer over the real engine on synthesised speech: what the scores
// must tell a learner.
#include <gtest/gtest.h>

#include <filesystem>

#include "comparison_rig.h"

namespace quillo::testing {
namespace {

const Voice kTeacher{"en-us", 160};
const Voice kLearner{"en-us+m3", 160};

// One rig serves a whole suite, so the engine is set up once for all its tests. They therefore
// share one module folder and one teacher.wav, and a test that compares with teacher.wav has to
// write it first.
struct EngineTest : ::testing::Test {
  static void SetUpTestSuite() { rig = new ComparisonRig(QUILLO_ENGLISH_8K); }
  static void TearDownTestSuite() { delete rig; }
  static ComparisonRig* rig;
};
ComparisonRig* EngineTest::rig = nullptr;

struct SentencePair {
  const char* said;
  const char* other;
};

// A suite of its own to googletest, so the inherited set-up and tear-down run again for it and it
// works on a fresh rig.
class AccuracyTest : public EngineTest, public ::testing::WithParamInterface<SentencePair> {};

TEST_P(AccuracyTest, TheSameSentenceByAnotherVoiceScoresClearlyHigherThanADifferentOne) {
  rig->setReference(GetParam().said, kTeacher);
  // The voices all differ from the teacher's, so the margin shows that the words decide the score
  // and not the likeness of the voices.
  for (const char* voice : {"en-us+m3", "en-us+f3", "en+m1"}) {
    const Scores same = rig->compare(GetParam().said, GetParam().said, {voice, 160});
    const Scores other = rig->compare(GetParam().said, GetParam().other, {voice, 160});
    ASSERT_TRUE(same.compared && other.compared) << voice;
    // The 25 points are a distance, not a level: if the other sentence scores 40, the right one
    // needs at least 65.
    EXPECT_GE(same.accuracy, other.accuracy + 25) << voice;
  }
}

INSTANTIATE_TEST_SUITE_P(Sentences, AccuracyTest,
                         ::testing::Values(SentencePair{"please open the window", "my brother plays the guitar"},
                                           SentencePair{"where is the nearest station", "i would like a cup of tea"}),
                         [](const auto& info) { return "Pair" + std::to_string(info.index); });

TEST_F(EngineTest, SpeedFallsMonotonicallyAwayFromTheTeachersTempo) {
  const char* sentence = "we are going to the market";
  rig->setReference(sentence, kTeacher);
  std::vector<int32_t> speeds;
  // Ascending, with the teacher's 160 in the middle at index 2. The scores must climb up to that
  // index and fall after it, from 90/160 = 0.56 of the tempo to 280/160 = 1.75.
  for (int tempo : {90, 120, 160, 210, 280}) {
    const Scores s = rig->compare(sentence, sentence, {kLearner.name, tempo});
    ASSERT_TRUE(s.compared) << tempo;
    speeds.push_back(s.speed);
  }
  EXPECT_LT(speeds[0], speeds[1]);
  EXPECT_LT(speeds[1], speeds[2]);
  EXPECT_GT(speeds[2], speeds[3]);
  EXPECT_GT(speeds[3], speeds[4]);
  // A floor and not exactly 100, since another voice at the same nominal tempo need not spend
  // exactly as many frames on the words.
  EXPECT_GE(speeds[2], 85);
}

TEST_F(EngineTest, AMonotoneRenderingScoresLowerInPitchThanANaturalOne) {
  for (const char* sentence : {"the weather is lovely today", "i would like a cup of tea"}) {
    rig->setReference(sentence, kTeacher);
    const Scores natural = rig->compare(sentence, sentence, {kLearner.name, 160});
    // The final 0 flattens the intonation. The default pitch is spelled out just to reach that
    // field, so the two takes differ in nothing else.
    const Scores flat = rig->compare(sentence, sentence, {kLearner.name, 160, kDefaultPitch, 0});
    ASSERT_TRUE(natural.compared && flat.compared) << sentence;
    EXPECT_GT(natural.pitch, flat.pitch + 10) << sentence;
  }
}

TEST_F(EngineTest, TheScoreOfASubstitutedWordDrops) {
  const char* sentence = "i would like a cup of tea";
  rig->setReference(sentence, kTeacher);
  const Scores right = rig->compare(sentence, sentence, kLearner);
  // The grammar still holds "cup" while the voice says "glass", so the engine has to place a word
  // that was never spoken.
  const Scores wrong = rig->compare(sentence, "i would like a glass of tea", kLearner);
  ASSERT_TRUE(right.compared && wrong.compared);
  // The number of words comes from the grammar and not from the take, which keeps the indices of
  // both results comparable.
  ASSERT_EQ(right.words.size(), 7u);
  ASSERT_EQ(wrong.words.size(), 7u);
  // Counted from 0: i, would, like, a, cup.
  constexpr size_t kSubstituted = 4;  // "cup"
  EXPECT_LT(wrong.words[kSubstituted], right.words[kSubstituted] - 20);
  // Words away from the substitution keep their scores.
  for (size_t i : {0, 1, 6}) EXPECT_GT(wrong.words[i], wrong.words[kSubstituted] + 20) << i;
}

TEST_F(EngineTest, ATakeComparesAlikeWhateverWasComparedBefore) {
  const char* sentence = "i would like a cup of tea";
  rig->setReference(sentence, kTeacher);
  // Synthesised once and used twice, so both comparisons get identical samples and any difference
  // must come from state kept in between.
  const std::vector<int16_t> take = speak(sentence, kLearner, recorded(16000));
  const Scores first = rig->compareTake(plainGrammar(sentence), take);
  ASSERT_TRUE(first.compared);
  // Another sentence, voice and tempo, so that anything the engine adapts to a speaker would have
  // moved before the second run. Its scores are of no interest.
  rig->compare(sentence, "where is the station", {"en+f4", 120});
  const Scores again = rig->compareTake(plainGrammar(sentence), take);
  EXPECT_EQ(again.accuracy, first.accuracy);
  EXPECT_EQ(again.pitch, first.pitch);
  EXPECT_EQ(again.speed, first.speed);
  EXPECT_EQ(again.words, first.words);
}

TEST_F(EngineTest, GivenPronunciationsAndWordsTheDictionaryLacksArePlacedToo) {
  rig->setReference("the glorb opened the window", kTeacher);
  const auto take = speak("the glorb opened the window", kLearner, recorded(16000));
  // The grammar is written by hand to mix the sources of pronunciation in one sentence: "the" and
  // "opened" bring their own, "window" is left to the dictionary, and "glorb" is an invented word
  // that needs letter-to-sound rules.
  const Scores s = rig->compareTake("the(DH AH) glorb() opened(OW P AH N D) the() window()", take);
  ASSERT_TRUE(s.compared);
  EXPECT_EQ(s.words.size(), 5u);
  EXPECT_GT(s.accuracy, 50);
}

TEST_F(EngineTest, AnEmptyOrMissingRawReferenceFailsTheComparison) {
  writeFile(rig->rig().folder / "empty.pcm", {});
  rig->rig().recordSamples(speak("please open the window", kLearner, recorded(16000)));
  for (const char* ref : {"empty.pcm", "missing.pcm"}) {
    // The input is accepted whatever state the file is in. The reference is found wanting at the
    // comparison, so that is where the failure has to show.
    ASSERT_TRUE(rig->comparer().CMPInput(plainGrammar("please open the window"), ref));
    EXPECT_FALSE(rig->comparer().CMPDoASR()) << ref;
    // A failed comparison must report 0 and not the accuracy left by an earlier test on the shared
    // rig.
    EXPECT_EQ(rig->comparer().CMPGetAccuracyScore(), 0) << ref;
  }
}

}  // namespace
}  // namespace quillo::testing

namespace quillo::testing {
namespace {

// A clean digital recording of a teacher (exact silence around the speech,
// peak at two thirds of full scale): its words are placed. The decoder's
// noise-floor estimate once swallowed its speech.
TEST_F(EngineTest, ACleanDigitalReferenceIsPlaced) {
  const std::string data = QUILLO_COMPARISON_DATA;
  // Takes the place of the synthesised reference. Overwriting must be allowed, since earlier tests
  // of the suite leave a teacher.wav in the shared folder.
  std::filesystem::copy_file(data + "/teacher-weather-clean.wav", rig->rig().folder / "teacher.wav",
                             std::filesystem::copy_options::overwrite_existing);
  const Scores s = rig->compareTake(plainGrammar("the weather is nice today"), speak("the weather is nice today", kLearner, recorded(16000)));
  EXPECT_TRUE(s.compared);
  EXPECT_EQ(s.words.size(), 5u);
}

}  // namespace
}  // namespace quillo::testing
