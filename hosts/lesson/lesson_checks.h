// What the lesson host checks before it records anything: every take and
// local reference a readable regular file, the output folder writable.
#pragma once

#include <string>
#include <vector>

#include "lesson_file.h"

namespace quillo::lesson {

// One line per fault, "PLACE: PATH: WHY" (PLACE names the lesson field or
// option); empty when all is well. `input`, when given, replaces every
// exercise's take. Creates the output folder when it is missing.
std::vector<std::string> checkLesson(const std::string &lessonFile,
                                     const Lesson &lesson,
                                     const std::string &input,
                                     const std::string &outFolder);

} // namespace quillo::lesson
