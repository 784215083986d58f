// The reference comparer: compares the learner's take with a teacher's
// recording through the comparison engine, and keeps the accuracy, pitch and
// speed scores and a score per word for the host's queries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "asr_engine.h"
#include "audio/take.h"
#include "private_temp_file.h"
#include "recordings/recordings.h"

namespace quillo::scoring {

class ReferenceComparer {
 public:
  static constexpr int32_t kTableEntries = 256;
  static constexpr size_t kTextCapacity = 1023;  // characters of the recognized text

  // `moduleFolder` ends in "/" and is read at each call.
  ReferenceComparer(audio::Take& take, const std::string& moduleFolder, recordings::Recordings& recordings,
                    AsrEngine engine = linkedAsrEngine());
  // Releases a line that CMPRelease did not, and deletes the temporary PCM
  // file with its private folder.
  ~ReferenceComparer();
  ReferenceComparer(const ReferenceComparer&) = delete;
  ReferenceComparer& operator=(const ReferenceComparer&) = delete;

  bool CMPInit();
  void CMPRelease();
  bool CMPInput(const std::string& sen, const std::string& ref);
  bool CMPDoASR();
  int32_t CMPGetAccuracyScore() const { return accuracy_; }
  int32_t CMPGetPitchScore() const { return pitch_; }
  int32_t CMPGetSpeedScore() const { return speed_; }
  int32_t CMPGetWordCount() const { return wordCount_; }
  // 0 for an index outside 0 to 255.
  int32_t CMPGetWordScore(int32_t index) const;
  std::string CMPGetCorrectStr() const { return recognizedText_; }

  bool ready() const { return ready_; }
  const std::string& referencePath() const { return referencePath_; }
  const std::string& tempPcmPath() const { return tempPcm_.path(); }
  // Why the last CMPInput or CMPDoASR failed, in one line; "" after a success.
  const std::string& fault() const { return fault_; }

 private:
  // The word and pronunciation tables; they exist from a successful CMPInit
  // to CMPRelease. Empty entries are null pointers.
  struct Tables {
    std::array<std::string, kTableEntries> words;
    std::array<std::string, kTableEntries> prons;
    std::array<char*, kTableEntries> wordPointers{};
    std::array<char*, kTableEntries> pronPointers{};
    void set(int32_t i, const std::string& word, const std::string& pron);
  };

  void releaseEngine();
  // Step 5 of CMPInput: a WAV reference into the temporary PCM file; "" or why not.
  std::string prepareReference();
  // Keeps and traces `cause` ("reference: <cause>"); false.
  bool refuse(const std::string& cause);
  // The take at 8000 Hz for the engine, or empty when there is none.
  std::vector<int16_t> samplesToCompare();

  audio::Take& take_;
  const std::string& moduleFolder_;
  recordings::Recordings& recordings_;
  AsrEngine engine_;
  PrivateTempFile tempPcm_;

  bool ready_ = false;
  bool engineStarted_ = false;  // Asr_SysInit succeeded and awaits its Asr_SysRelease
  int32_t line_ = 0;
  std::unique_ptr<Tables> tables_;
  int32_t wordCount_ = 0;
  std::string recognizedText_;
  std::string referencePath_;
  // Whether the reference path names samples the engine can read: false
  // after a CMPInput whose reference could not be prepared.
  bool referenceUsable_ = false;
  std::string fault_;
  int32_t accuracy_ = 0;
  int32_t pitch_ = 0;
  int32_t speed_ = 0;
  std::array<int32_t, kTableEntries> wordScores_{};
  std::vector<int16_t> comparisonSamples_;
};

}  // namespace quillo::scoring
