// What one exercise gave: the control's scores as the host read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lesson_file.h"

namespace quillo::lesson {

struct WordResult {
  std::string text;
  int32_t score = 0;
  int32_t firstFrame = -1;  // 10 ms frames from the start of the take; -1 when not known
  int32_t lastFrame = -1;
  std::string pattern;
  std::string prosody;
};

struct Comparison {
  bool done = false;
  int32_t accuracy = 0, pitch = 0, speed = 0;
  std::vector<int32_t> wordScores;
  std::string problem;  // why the comparison did not run, when it did not
};

struct ExerciseResult {
  const Exercise* exercise = nullptr;
  bool recorded = false;
  int32_t takeMs = 0;
  int32_t sentence = -1;  // index of the sentence said
  std::string said;
  int32_t score = 0;
  int32_t intonation = 0;
  std::vector<WordResult> words;
  std::vector<int32_t> pitch;  // Hz per 10 ms frame, 0 where unvoiced
  Comparison comparison;
  std::string takeFile, mp3File, pictureFile, snapshotFile;
  std::vector<int16_t> samples;       // the take, for the picture
  std::string problem;                // why an exercise could not be scored
  std::vector<std::string> failures;  // what else went wrong: saves that failed

  // Whether anything of the exercise failed.
  bool failed() const { return !problem.empty() || !comparison.problem.empty() || !failures.empty(); }
};

}  // namespace quillo::lesson
