// What a learner reads beside the numbers: the expected end movement in
// words, and why two measures of one take can seem to disagree.
#pragma once

#include <string>
#include <vector>

#include "exercise_result.h"

namespace quillo::lesson {

// Word scores below this mark the word for practice.
inline constexpr int32_t kWeakWordScore = 60;
// A sentence score or reference accuracy from this up counts as close.
inline constexpr int32_t kCloseScore = 70;

// The expected movement at the end of the matched sentence ("rising",
// "falling" or "level"), "" when the lesson gives none.
std::string expectedEndMovement(const ExerciseResult& result);

// The lesson's value behind that movement, when there is one.
bool expectedEndValue(const ExerciseResult& result, float& value);

// One sentence per point where the measures of a take could be read as
// contradicting each other, saying which measure says what.
std::vector<std::string> explainResult(const ExerciseResult& result);

}  // namespace quillo::lesson
