// A picture of one exercise for the learner: the best match and its scores,
// the take's waveform with each word's span coloured by its score, the pitch
// contour under it, each word's pitch pattern and a time axis in seconds,
// so the weak places stand out at once.
#pragma once

#include <string>

#include "exercise_result.h"

namespace quillo::lesson {

// Writes a PNG; false when it cannot.
bool drawReportPicture(const ExerciseResult& result, const std::string& path);

}  // namespace quillo::lesson
