// The lesson host: embeds the control as courseware does and runs a
// pronunciation lesson with it, driving it only through its dispatch
// interface, by method name.
//
//   quillo-lesson [LESSON.json] [--input FILE.wav] [--out DIR] [--json] [--no-play] [--mp3]
//   quillo-lesson -h | --help | --version
//
// With no lesson file it runs the bundled sample lesson, with the takes the
// lesson brings played as the microphone, without sound or window.
//
// Exit status: 0 when every exercise went through; 1 when one failed (the
// report says why); 2 for a usage error or when the lesson cannot run at
// all: a malformed lesson file, a take or reference that cannot be read, an output folder that
// cannot be written.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "command_line.h"
#include "hosts/embedding/control_creation.h"
#include "hosts/embedding/dispatch_client.h"
#include "exercise_runner.h"
#include "lesson_checks.h"
#include "lesson_file.h"
#include "report.h"

#ifndef QUILLO_SAMPLE_LESSON
#error "QUILLO_SAMPLE_LESSON names the bundled sample lesson"
#endif
#ifndef QUILLO_MODULE_FILE
#error "QUILLO_MODULE_FILE names the built control module"
#endif

namespace {

// The words of a pronunciation grammar, for showing it to the learner.
std::string wordsOfGrammar(const std::string& grammar) {
  std::string words;
  for (size_t at = 0; at < grammar.size();) {
    const size_t open = grammar.find('(', at), close = grammar.find(')', open);
    if (open == std::string::npos || close == std::string::npos) break;
    std::string word = grammar.substr(at, open - at);
    word.erase(0, word.find_first_not_of(" \t\r\n"));
    words += (words.empty() ? "" : " ") + word;
    at = close + 1;
  }
  return words;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillo::lesson;
  using quillo::embedding::ControlFactory;
  using quillo::embedding::DispatchError;
  HostOptions o;
  if (const auto status = parseCommandLine(argc, argv, o, stdout, stderr)) return *status;
  const bool sample = o.lesson.empty();
  if (sample) {
    o.lesson = QUILLO_SAMPLE_LESSON;
    o.mp3 = true;
  }

  Lesson lesson;
  try {
    lesson = readLesson(o.lesson);
  } catch (const LessonError& e) {
    std::fprintf(stderr, "quillo-lesson: %s\n", e.what());
    return 2;
  }

  const std::vector<std::string> faults = checkLesson(o.lesson, lesson, o.input, o.out);
  for (const auto& f : faults) std::fprintf(stderr, "quillo-lesson: %s\n", f.c_str());
  if (!faults.empty()) return 2;

  std::error_code ec;
  RunOptions run;
  run.outputFolder = std::filesystem::absolute(o.out, ec).string() + "/";
  run.play = o.play;
  run.mp3 = o.mp3;
  const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
  run.onScreen = display;
  run.terminalMeter = !display && isatty(STDERR_FILENO);
  // The sample lesson plays its takes without a sound card; a real lesson uses the audio server.
  if (sample && !std::getenv("QUILLO_AUDIO_OUT")) setenv("QUILLO_AUDIO_OUT", "null", 1);

  std::vector<ExerciseResult> results;
  ControlFactory factory(QUILLO_MODULE_FILE, [](const std::string& message) {
    std::fprintf(stderr, "quillo-lesson: %s\n", message.c_str());
  });
  try {
    for (size_t i = 0; i < lesson.exercises.size(); ++i) {
      const Exercise& x = lesson.exercises[i];
      const std::string input = !o.input.empty() ? o.input : x.take;
      if (!input.empty()) setenv("QUILLO_AUDIO", ("file:" + input).c_str(), 1);
      if (!o.json) {
        std::printf("\n%s: say %s\n", x.title.c_str(), x.sentences.size() > 1 ? "one of" : "");
        for (const auto& s : x.sentences) std::printf("    %s\n", (x.grammar ? wordsOfGrammar(s) : s).c_str());
        std::fflush(stdout);
      }
      auto control = factory.create();
      try {
        results.push_back(runExercise(*control, x, static_cast<int>(i + 1), run));
      } catch (const DispatchError& e) {  // this exercise is lost; the lesson goes on
        ExerciseResult failed;
        failed.exercise = &x;
        failed.problem = e.what();
        results.push_back(failed);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillo-lesson: %s\n", e.what());
    return 1;
  }

  if (o.json) printJson(std::cout, lesson, results);
  else printTable(std::cout, lesson, results, wantsColour(isatty(STDOUT_FILENO), std::getenv("NO_COLOR")));
  if (!o.json) std::printf("\npictures and takes are in %s\n", run.outputFolder.c_str());
  return std::any_of(results.begin(), results.end(), [](const ExerciseResult& r) { return r.failed(); }) ? 1 : 0;
}
