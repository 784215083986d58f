// The lesson report: a table for people (coloured on a terminal) and JSON
// for programs.
#pragma once

#include <ostream>
#include <vector>

#include "exercise_result.h"

namespace quillo::lesson {

// Word scores below this are shown as the place where it went wrong.
inline constexpr int32_t kWeakWordScore = 60;

void printTable(std::ostream& out, const Lesson& lesson, const std::vector<ExerciseResult>& results, bool colour);
void printJson(std::ostream& out, const Lesson& lesson, const std::vector<ExerciseResult>& results);

}  // namespace quillo::lesson
