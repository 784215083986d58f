// A lesson: the exercises a learner works through, read from a JSON file.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillo::lesson {

struct Exercise {
  std::string title;
  // Up to four expected sentences; with `grammar` set, each is a
  // pronunciation grammar ("word(PRON) word(PRON) ...") instead of plain text.
  std::vector<std::string> sentences;
  bool grammar = false;
  // One per sentence when given: the expected movement of the pitch at the end.
  std::vector<float> intonation;
  std::string reference;  // a teacher's recording: path or "http:" address
  std::string take;       // a WAV file to play as the microphone, when the lesson brings its own takes
  int32_t recordMs = 5000;
  bool waveform = false;  // the control's display mode: waveform, else meters
};

struct Lesson {
  std::string title;
  // The control's meter labels: its built-in ones ("display_labels":
  // "built-in"), else English ones the host sets.
  bool builtInLabels = false;
  std::vector<Exercise> exercises;
};

// What is wrong with a lesson file, and where: "FILE: PLACE: WHAT".
class LessonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Relative take and reference paths resolve against the lesson file's folder.
Lesson readLesson(const std::string& path);

}  // namespace quillo::lesson
