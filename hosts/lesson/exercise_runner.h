// Runs one exercise on a control through its dispatch interface: the
// sentences in, a recording, playback, scoring, saving.
#pragma once

#include <functional>
#include <string>

#include "hosts/embedding/control_creation.h"
#include "exercise_result.h"

namespace quillo::lesson {

using embedding::ControlHandle;

struct RunOptions {
  std::string outputFolder;  // ends with '/'
  bool play = true;
  bool mp3 = false;
  bool onScreen = false;     // show the control's display in a window
  bool terminalMeter = false;  // draw a progress bar and level meter on the terminal
  bool builtInLabels = false;  // keep the control's own meter labels and colours
  // Seconds counted down before recording, so the learner is ready to speak.
  int countdownSeconds = 0;
  // Where the learner is told what happens ("recording", "playing back");
  // nothing is told when empty.
  std::function<void(const std::string&)> tell;
};

ExerciseResult runExercise(ControlHandle& control, const Exercise& exercise, int number, const RunOptions& options);

}  // namespace quillo::lesson
