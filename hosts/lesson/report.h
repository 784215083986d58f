// The lesson report: for people, one exercise at a time as each ends
// (coloured on a terminal), and JSON for programs once the lesson is done.
#pragma once

#include <ostream>
#include <vector>

#include "exercise_result.h"
#include "result_notes.h"

namespace quillo::lesson {

void printLessonTitle(std::ostream& out, const Lesson& lesson, bool colour);
// What the learner is asked to say.
void printPrompt(std::ostream& out, const Exercise& exercise, bool colour);
// One exercise's result, printed as soon as it is known.
void printExerciseResult(std::ostream& out, const ExerciseResult& result, bool colour);
// The whole lesson; its structure is in report.schema.json.
void printJson(std::ostream& out, const Lesson& lesson, const std::vector<ExerciseResult>& results);

}  // namespace quillo::lesson
