// The sentence scorer over the real recognizer of the module folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/sentence_scorer.h"
#include "tests/support/take_state.h"

namespace quillo::scoring {

struct NoHost final : ScorerHost {
  void clearPlayingFlag() override {}
  void loadEncoder() override {}
  void clearHistory() override {}
};

inline const std::vector<std::string> kSentences = {"the cat sat on the mat", "I would like a cup of tea",
                                             "where is the station", "good morning everyone"};

// Starts a recognizer for each test and releases it afterwards; googletest runs TearDown even when
// the assertion in SetUp fails.
class RealRecognizer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scorer.ASRInit()); }
  void TearDown() override { scorer.ASRRelease(); }

  void score(const std::vector<int16_t>& samples) {
    // A failed assertion leaves only this function, so the calling test goes on with nothing
    // recorded or recognized.
    ASSERT_FALSE(samples.empty()) << "no speech: espeak-ng or sox did not run, or a sample is missing";
    quillo::testing::recordTake(take, samples);
    scorer.ASRDoASR();
  }
  // The leading 4 has to match the number of sentences passed.
  void fourSentences() { scorer.ASRInputSentence(4, kSentences[0], kSentences[1], kSentences[2], kSentences[3]); }

  NoHost host;
  audio::Take take;
  std::string folder = QUILLO_MODULE_DIR "/";
  // Declared last because members are built in order of declaration and this one is constructed
  // from the three above.
  SentenceScorer scorer{host, take, folder};
};

}  // namespace quillo::scoring
