// Quality benchmark of sentence recognition on espeak-ng speech with faint
// noise: 6 voices x 3 speeds x 8 sentences, each said as written, with its
// last word substituted, and an out-of-grammar sentence per voice and speed.
// Prints identification accuracy, rejection rate, substituted-word detection
// (flagged below kFlagThreshold inside an accepted sentence, or the whole
// take rejected), correct words flagged and the real-time factor of ASRDoASR.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "scoring/sentence_scorer.h"
#include "synthetic_speech.h"

using namespace quillo;
using scoring::testing::speak;
using scoring::testing::Voice;

namespace {

constexpr int32_t kFlagThreshold = 50;

struct NoHost final : scoring::ScorerHost {
  void clearPlayingFlag() override {}
  void loadEncoder() override {}
  void clearHistory() override {}
};

struct Item {
  std::string sentence;
  std::string substituted;  // the sentence with its last word replaced
};

const std::vector<Item> kItems = {
    {"the cat sat on the mat", "the cat sat on the bed"},
    {"I would like a cup of tea", "I would like a cup of rice"},
    {"where is the train station", "where is the train window"},
    {"good morning everyone", "good morning doctor"},
    {"please close the door", "please close the book"},
    {"my brother plays football", "my brother plays music"},
    {"the weather is very cold today", "the weather is very cold outside"},
    {"can you help me find my keys", "can you help me find my phone"}};
const std::vector<std::string> kOutOfGrammar = {"she sells sea shells by the shore",
                                                "how much does this jacket cost"};
const std::vector<std::string> kVoices = {"en-us", "en", "en+m3", "en-us+f3", "en+f4", "en-us+m5"};
const std::vector<int> kSpeeds = {130, 160, 190};

}  // namespace

int main() {
  NoHost host;
  audio::Take take;
  const std::string folder = QUILLO_MODULE_DIR "/";
  scoring::SentenceScorer scorer(host, take, folder);
  if (!scorer.ASRInit()) {
    std::puts("the recognizer did not start");
    return 1;
  }
  double audioSeconds = 0, recogniseSeconds = 0;
  auto score = [&](const std::vector<int16_t>& samples) {
    take.samples = samples;
    take.waveCount = int32_t(samples.size()) + 22;
    take.waveBuffer = std::make_unique<uint16_t[]>(size_t(take.waveCount));
    const auto start = std::chrono::steady_clock::now();
    scorer.ASRDoASR();
    recogniseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    audioSeconds += double(samples.size()) / 16000.0;
  };

  int takes = 0, identified = 0, oog = 0, rejected = 0;
  int substitutedTakes = 0, substitutedFlagged = 0, substitutedRejected = 0, correctWords = 0, correctFlagged = 0;
  int cleanWords = 0, cleanFlagged = 0;
  uint32_t seed = 1;
  for (const std::string& voiceName : kVoices) {
    for (const int speed : kSpeeds) {
      const Voice voice{voiceName, speed};
      for (size_t i = 0; i < kItems.size(); i += 4) {
        scorer.ASRInputSentence(4, kItems[i].sentence, kItems[i + 1].sentence, kItems[i + 2].sentence,
                                kItems[i + 3].sentence);
        for (size_t k = 0; k < 4; ++k) {
          const Item& item = kItems[i + k];
          score(speak(item.sentence, voice, seed++));
          ++takes;
          if (scorer.ASRGetCorrectOne() == int32_t(k) && scorer.ASRGetScore() > 0) {
            ++identified;
            for (int32_t w = 0; w < scorer.ASRGetWordCount(); ++w) {
              ++cleanWords;
              cleanFlagged += scorer.ASRGetWordScore(w) < kFlagThreshold;
            }
          }

          score(speak(item.substituted, voice, seed++));
          ++substitutedTakes;
          if (scorer.ASRGetCorrectOne() == int32_t(k) && scorer.ASRGetScore() > 0) {
            const int32_t n = scorer.ASRGetWordCount();
            substitutedFlagged += scorer.ASRGetWordScore(n - 1) < kFlagThreshold;
            for (int32_t w = 0; w + 1 < n; ++w) {
              ++correctWords;
              correctFlagged += scorer.ASRGetWordScore(w) < kFlagThreshold;
            }
          } else {
            ++substitutedRejected;  // the whole take was refused: the substitution was caught
          }
        }
        score(speak(kOutOfGrammar[(i / 4) % kOutOfGrammar.size()], voice, seed++));
        ++oog;
        rejected += scorer.ASRGetScore() == 0;
      }
    }
  }
  scorer.ASRRelease();
  std::printf("sentence identification: %d / %d = %.1f %%\n", identified, takes, 100.0 * identified / takes);
  std::printf("out-of-grammar rejected: %d / %d = %.1f %%\n", rejected, oog, 100.0 * rejected / oog);
  const int caught = substitutedFlagged + substitutedRejected;
  std::printf("substituted words caught: %d / %d = %.1f %%\n", caught, substitutedTakes,
              100.0 * caught / substitutedTakes);
  std::printf("  flagged (score < %d) inside the accepted sentence: %d = %.1f %%\n", kFlagThreshold,
              substitutedFlagged, 100.0 * substitutedFlagged / substitutedTakes);
  std::printf("  take rejected outright: %d = %.1f %%\n", substitutedRejected,
              100.0 * substitutedRejected / substitutedTakes);
  std::printf("correct words flagged in those takes: %d / %d = %.1f %%\n", correctFlagged, correctWords,
              100.0 * correctFlagged / std::max(correctWords, 1));
  std::printf("correct words flagged in takes said as written: %d / %d = %.1f %%\n", cleanFlagged, cleanWords,
              100.0 * cleanFlagged / std::max(cleanWords, 1));
  std::printf("ASRDoASR real-time factor: %.3f (%.1f s of speech)\n", recogniseSeconds / audioSeconds,
              audioSeconds);
  return 0;
}
