// The sentence scorer over the real recognizer of the module folder.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "scoring/sentence_scorer.h"

namespace quillo::scoring {

struct NoHost final : ScorerHost {
  void clearPlayingFlag() override {}
  void loadEncoder() override {}
  void clearHistory() override {}
};

inline const std::vector<std::string> kSentences = {"the cat sat on the mat", "I would like a cup of tea",
                                             "where is the station", "good morning everyone"};

class RealRecognizer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scorer.ASRInit()); }
  void TearDown() override { scorer.ASRRelease(); }

  void score(const std::vector<int16_t>& samples) {
    ASSERT_FALSE(samples.empty()) << "no speech: espeak-ng or sox did not run, or a sample is missing";
    std::lock_guard hold(take.lock);
    take.samples = samples;
    take.waveCount = int32_t(samples.size()) + 22;
    take.waveBuffer = std::make_unique<uint16_t[]>(size_t(take.waveCount));
    scorer.ASRDoASR();
  }
  void fourSentences() { scorer.ASRInputSentence(4, kSentences[0], kSentences[1], kSentences[2], kSentences[3]); }

  NoHost host;
  audio::Take take;
  std::string folder = QUILLO_MODULE_DIR "/";
  SentenceScorer scorer{host, take, folder};
};

}  // namespace quillo::scoring
