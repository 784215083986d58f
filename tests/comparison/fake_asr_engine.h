// A test double of the comparison engine: records every call and what the
// engine saw, and answers as a test sets it up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scoring/comparison/asr_engine.h"

namespace quillo::testing {

struct FakeAsrEngine {
  // Answers.
  int32_t sysInitResult = 0;
  int32_t lineHandle = 7;
  int32_t wordNumber = -2;  // -2: the word count it was given
  int32_t accuracy = 81, pitch = 62, speed = 93;
  std::vector<int32_t> wordScores;  // for the second call

  // What it saw.
  std::vector<std::string> calls;
  std::string dataFolder;
  int32_t wordCount = -1;
  std::vector<std::string> words, prons;  // "<null>" for a null entry
  std::string referencePath;
  std::vector<uint8_t> referenceBytes;  // the reference file's bytes during the first call
  std::vector<int16_t> samples;
  int32_t bytes = -1;
  bool secondCallHadNulls = false;
  bool secondCallRecordsZeroed = false;

  // The one fake in use, fresh for each test.
  static FakeAsrEngine& instance();
  static void reset();
  static scoring::AsrEngine table();
};

}  // namespace quillo::testing
