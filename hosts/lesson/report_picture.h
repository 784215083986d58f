// A picture of one exercise for the learner: the take's waveform with each
// word's span coloured by its score, the pitch contour under it, and each
// word's pitch pattern, so the weak places stand out at once.
#pragma once

#include <string>

#include "exercise_result.h"

namespace quillo::lesson {

// Writes a PNG; false when it cannot.
bool drawReportPicture(const ExerciseResult& result, const std::string& path);

}  // namespace quillo::lesson
