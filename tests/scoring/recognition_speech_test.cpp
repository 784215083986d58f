// The sentence scorer over the real recognizer, on speech spoken by espeak-ng.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "real_recognizer.h"
#include "tests/support/synthetic_speech.h"

namespace quillo::scoring {
namespace {

using quillo::testing::speak;
using quillo::testing::Voice;

// Synthesized speech goes through the scorer of the RealRecognizer fixture, and the results are
// read back as sentence index, text, scores, word frames and pitch. A test sets the candidate
// sentences first, then any asked intonation, then scores the samples; the getters describe the
// latest take scored. Parameterized suites repeat a check over several voices, since one voice
// could pass by luck. Bounds are loose where the exact value depends on the synthesizer and the
// models.
struct SpokenCase {
  int sentence;
  Voice voice;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SpokenCase& c, std::ostream* out) {
  *out << "sentence " << c.sentence << " in ";
  PrintTo(c.voice, out);
}

// RealRecognizer is already a test fixture, as TEST_F uses it directly, so only the parameter
// interface is added. TestWithParam would bring in a second ::testing::Test base.
class SpokenSentence : public RealRecognizer, public ::testing::WithParamInterface<SpokenCase> {};

TEST_P(SpokenSentence, IsPickedOutOfFourWithItsWordsInOrderInsideTheTake) {
  fourSentences();
  const auto samples = speak(kSentences[size_t(GetParam().sentence)], GetParam().voice);
  score(samples);
  EXPECT_EQ(scorer.ASRGetCorrectOne(), GetParam().sentence);
  EXPECT_EQ(scorer.ASRGetCorrectStr(), kSentences[size_t(GetParam().sentence)]);
  EXPECT_GE(scorer.ASRGetScore(), 1);
  // Word positions count frames of 160 samples, so 16000 samples make 100 frames; a remainder
  // under 160 is dropped here.
  const int32_t frames = int32_t(samples.size() / 160);
  // Stops the test when too few words were placed; with none, the loop below would check nothing
  // and pass.
  ASSERT_GT(scorer.ASRGetWordCount(), 2);
  // Starts at -1 so that the first word may begin at frame 0. The strict comparison in the loop
  // then forbids two words from sharing a frame.
  int32_t previousLast = -1;
  for (int32_t i = 0; i < scorer.ASRGetWordCount(); ++i) {
    EXPECT_GT(scorer.wordFirstFrame(i), previousLast) << i;
    EXPECT_GE(scorer.wordLastFrame(i), scorer.wordFirstFrame(i)) << i;
    EXPECT_LE(scorer.wordLastFrame(i), frames) << i;
    previousLast = scorer.wordLastFrame(i);
  }
  // The contour has about one value per frame and may fall at most 4 short: 100 frames need at
  // least 96 values.
  EXPECT_GT(scorer.pitchContour().size(), size_t(frames) - 5);
  EXPECT_GT(std::count_if(scorer.pitchContour().begin(), scorer.pitchContour().end(),
                          [](int32_t hz) { return hz >= 60 && hz <= 400; }),
            20);
}

// No name generator is given, so the cases are numbered 0 to 3 and PrintTo tells which sentence
// and voice failed.
INSTANTIATE_TEST_SUITE_P(Voices, SpokenSentence,
                         ::testing::Values(SpokenCase{0, {"en-us", 160}}, SpokenCase{1, {"en+m3", 140}},
                                           SpokenCase{2, {"en-us+f3", 180}}, SpokenCase{3, {"en", 160}}));

TEST_F(RealRecognizer, SubstitutedWordScoresClearlyBelowTheOthers) {
  fourSentences();
  score(speak("I would like a cup of rice", {"en-us", 160}));
  ASSERT_EQ(scorer.ASRGetCorrectOne(), 1);
  ASSERT_EQ(scorer.ASRGetWordCount(), 7);
  // Takes the minimum over words 0 to 5, leaving out "rice" at index 6. If the weakest of them
  // scores 75, "rice" must score below 55.
  int32_t lowestOther = 100;
  for (int32_t i = 0; i < 6; ++i) lowestOther = std::min(lowestOther, scorer.ASRGetWordScore(i));
  EXPECT_LT(scorer.ASRGetWordScore(6), lowestOther - 20);
}

struct SubstitutedCase {
  const char* said;  // one of the four sentences with its last word replaced
  int sentence;
  Voice voice;
};

void PrintTo(const SubstitutedCase& c, std::ostream* out) {
  *out << '"' << c.said << "\" in ";
  PrintTo(c.voice, out);
}

class SubstitutedLastWord : public RealRecognizer, public ::testing::WithParamInterface<SubstitutedCase> {};

// The sentence is still recognised, with its words placed and the wrong one
// flagged: the take is not refused as another sentence.
TEST_P(SubstitutedLastWord, LeavesTheSentenceWithThatWordFlagged) {
  fourSentences();
  score(speak(GetParam().said, GetParam().voice));
  ASSERT_EQ(scorer.ASRGetCorrectOne(), GetParam().sentence);
  // A refused take scores 0 and has no words, so this must hold before any word is read by index.
  ASSERT_GT(scorer.ASRGetScore(), 0);
  const int32_t n = scorer.ASRGetWordCount();
  // Counts words as spaces plus one: two spaces make three words. This relies on single spaces
  // between words and none at the end.
  ASSERT_EQ(n, int32_t(std::count(kSentences[size_t(GetParam().sentence)].begin(),
                                  kSentences[size_t(GetParam().sentence)].end(), ' ')) + 1);
  EXPECT_LT(scorer.ASRGetWordScore(n - 1), 50);
  // The wrong word must keep frames of its own after the word before it, not merely get a low
  // score.
  EXPECT_GT(scorer.wordFirstFrame(n - 1), scorer.wordLastFrame(n - 2));
}

INSTANTIATE_TEST_SUITE_P(Voices, SubstitutedLastWord,
                         ::testing::Values(SubstitutedCase{"good morning doctor", 3, {"en-us", 160}},
                                           SubstitutedCase{"good morning doctor", 3, {"en+m3", 160}},
                                           SubstitutedCase{"where is the window", 2, {"en", 160}},
                                           SubstitutedCase{"where is the window", 2, {"en-us+m5", 160}}));

TEST_F(RealRecognizer, TakeOfAnotherSentenceIsRejected) {
  fourSentences();
  score(speak("please open the window now", {"en-us", 160}));
  // Refusal shows in both results: score 0 and an empty word list.
  EXPECT_EQ(scorer.ASRGetScore(), 0);
  EXPECT_EQ(scorer.ASRGetWordCount(), 0);
}

TEST_F(RealRecognizer, InventedWordIsRecognisedWithTheGivenPronunciation) {
  // Phones in parentheses follow the word they belong to, which lets a made-up word be aligned.
  // The first argument matches the two sentences filled in.
  scorer.ASRInputSentenceWithPron(2, "the(DH AH) zorblat(Z AO R B L AE T) is(IH Z) here(HH IY R)",
                                  "good(G UH D) morning(M AO R N IH NG)", "", "");
  score(speak("the zorblat is here", {"en-us", 150}));
  EXPECT_EQ(scorer.ASRGetCorrectOne(), 0);
  // The phones are gone from the returned text, and a space follows each word, the last one
  // included.
  EXPECT_EQ(scorer.ASRGetCorrectStr(), "the zorblat is here ");
  ASSERT_EQ(scorer.ASRGetWordCount(), 4);
  EXPECT_GE(scorer.ASRGetWordScore(1), 50);
}

TEST_F(RealRecognizer, DigitalSilenceAroundSpeechIsAligned) {
  fourSentences();
  // 16000 zero samples are 100 frames, so the speech appended next starts at frame 100.
  std::vector<int16_t> samples(16000, 0);
  const auto speech = speak(kSentences[3], {"en-us", 160});
  samples.insert(samples.end(), speech.begin(), speech.end());
  samples.insert(samples.end(), 16000, 0);
  score(samples);
  EXPECT_EQ(scorer.ASRGetCorrectOne(), 3);
  ASSERT_EQ(scorer.ASRGetWordCount(), 3);
  // Frames must count from the start of the whole take, silence included. Ten frames of leeway are
  // left before frame 100; a position counted from a trimmed span would come out too low.
  EXPECT_GE(scorer.wordFirstFrame(0), 90);
}

TEST_F(RealRecognizer, FallingEndScoresHigherWhenAFallWasAsked) {
  fourSentences();
  // A female voice: the front end's tracker finds no pitch below 80 Hz, where a male voice ends.
  const auto samples = speak(kSentences[0] + ".", {"en-us+f3", 160});
  // A negative value asks for a fall and a positive one for a rise. The same samples are scored
  // under both, so only the request can change the result.
  scorer.ASRInputIntonation(4, -1, -1, -1, -1);
  score(samples);
  const int32_t asFall = scorer.ASRGetIntonationScore();
  scorer.ASRInputIntonation(4, 1, 1, 1, 1);
  score(samples);
  EXPECT_GT(asFall, scorer.ASRGetIntonationScore());
}

// espeak-ng ends a statement falling and a question rising, in low voices too,
// whose final fall the front end's tracker loses below 80 Hz.
class SpokenEnd : public RealRecognizer, public ::testing::WithParamInterface<Voice> {
 protected:
  // The spoken text carries the final "." or "?", while the expected sentence has neither, so both
  // readings match the same words and differ in melody.
  int32_t intonationScore(const std::string& text, float asked) {
    scorer.ASRInputSentence(1, "please close the door", "", "", "");
    scorer.ASRInputIntonation(1, asked, 0, 0, 0);
    score(speak(text, GetParam()));
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // returning int32_t.
    EXPECT_EQ(scorer.ASRGetWordCount(), 4) << text;
    return scorer.ASRGetIntonationScore();
  }
};

TEST_P(SpokenEnd, StatementMeetsAnAskedFallAndQuestionAnAskedRise) {
  const int32_t statementAsFall = intonationScore("please close the door.", -1);
  const int32_t questionAsFall = intonationScore("please close the door?", -1);
  const int32_t questionAsRise = intonationScore("please close the door?", 1);
  EXPECT_GT(statementAsFall, 50);
  EXPECT_GT(questionAsRise, 50);
  // Compares two melodies under the same request. A scorer that gave anything above 50 whatever
  // the pitch did would pass the two checks above but could fail this one.
  EXPECT_GT(statementAsFall, questionAsFall);
}

INSTANTIATE_TEST_SUITE_P(Voices, SpokenEnd,
                         ::testing::Values(Voice{"en-us", 160}, Voice{"en+m3", 160}, Voice{"en-us+f3", 160},
                                           Voice{"en+f4", 160}),
                         [](const ::testing::TestParamInfo<Voice>& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in test
                           // names, so "en-us+f3" becomes "en_us_f3". Names must also be unique:
                           // the same voice listed at two speeds would clash, as the speed is not
                           // part of the name.
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
}  // namespace quillo::scoring
