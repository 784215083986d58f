// The sentence scorer over the real recognizer, on recorded speech.
#include <gtest/gtest.h>

#include <vector>

#include "real_recognizer.h"
#include "recorded_take.h"

namespace quillo::scoring {
namespace {

using testing::recordedTake;

// The sample lesson's takes, recorded as its exercises record them, for
// recording times from its own (3.5 s) to longer ones that end in seconds
// of digital silence.
constexpr int32_t kFlagged = 50;

class SampleTake : public RealRecognizer, public ::testing::WithParamInterface<int32_t> {};

TEST_P(SampleTake, CorrectWordAfterASentencePauseIsNotFlagged) {
  scorer.ASRInputSentence(4, "Good morning how are you today", "Good evening how are you", "See you tomorrow",
                          "Thank you very much");
  // "Good morning. How are you today?": a pause of about 0.4 s before "how".
  score(recordedTake(QUILLO_SAMPLE_DIR "/good-morning.wav", GetParam()));
  ASSERT_EQ(scorer.ASRGetCorrectOne(), 0);
  ASSERT_EQ(scorer.ASRGetWordCount(), 6);
  for (int32_t i = 0; i < 6; ++i) EXPECT_GE(scorer.ASRGetWordScore(i), kFlagged) << "word " << i;
  EXPECT_GT(scorer.wordFirstFrame(2), 100) << "\"how\" comes after the pause";
}

TEST_P(SampleTake, WordBeforeASubstitutionKeepsItsScore) {
  scorer.ASRInputSentence(3, "I would like a cup of tea", "Where is the station", "It is raining again", "");
  // "I would like a cup of milk".
  score(recordedTake(QUILLO_SAMPLE_DIR "/cup-of-milk.wav", GetParam()));
  ASSERT_EQ(scorer.ASRGetCorrectOne(), 0);
  ASSERT_EQ(scorer.ASRGetWordCount(), 7);
  for (int32_t i = 0; i < 6; ++i) EXPECT_GE(scorer.ASRGetWordScore(i), kFlagged) << "word " << i;
  EXPECT_LT(scorer.ASRGetWordScore(6), kFlagged);
}

// A take's words: score, first and last frame each.
std::vector<int32_t> wordResults(const SentenceScorer& scorer) {
  std::vector<int32_t> results = {scorer.ASRGetCorrectOne(), scorer.ASRGetScore()};
  for (int32_t i = 0; i < scorer.ASRGetWordCount(); ++i)
    results.insert(results.end(), {scorer.ASRGetWordScore(i), scorer.wordFirstFrame(i), scorer.wordLastFrame(i)});
  return results;
}

TEST_P(SampleTake, ATakeScoresAlikeWhateverTookPlaceBefore) {
  const auto goodMorning = recordedTake(QUILLO_SAMPLE_DIR "/good-morning.wav", GetParam());
  const auto sentences = [&] {
    scorer.ASRInputSentence(4, "Good morning how are you today", "Good evening how are you", "See you tomorrow",
                            "Thank you very much");
  };
  sentences();
  score(goodMorning);
  const std::vector<int32_t> first = wordResults(scorer);
  ASSERT_GT(first.size(), 2u);
  scorer.ASRInputSentence(3, "I would like a cup of tea", "Where is the station", "It is raining again", "");
  score(recordedTake(QUILLO_SAMPLE_DIR "/cup-of-milk.wav", GetParam()));
  sentences();
  score(goodMorning);
  EXPECT_EQ(wordResults(scorer), first) << "the second scoring of the same take";
}

INSTANTIATE_TEST_SUITE_P(RecordingTimes, SampleTake, ::testing::Values(3500, 3600, 5000),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return std::to_string(info.param) + "ms";
                         });

}  // namespace
}  // namespace quillo::scoring
