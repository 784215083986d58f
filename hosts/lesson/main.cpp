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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "command_line.h"
#include "hosts/embedding/control_creation.h"
#include "hosts/embedding/dispatch_client.h"
#include "hosts/embedding/program_files.h"
#include "exercise_runner.h"
#include "lesson_checks.h"
#include "lesson_file.h"
#include "module_stand_in.h"
#include "platform/system/process_environment.h"
#include "report.h"

#if !defined(QUILLO_SAMPLE_LESSON) || !defined(QUILLO_INSTALLED_SAMPLE_LESSON)
#error "QUILLO_SAMPLE_LESSON and QUILLO_INSTALLED_SAMPLE_LESSON name the sample lesson in the source and installed trees"
#endif
#if !defined(QUILLO_MODULE_FILE) || !defined(QUILLO_INSTALLED_MODULE_FILE)
#error "QUILLO_MODULE_FILE and QUILLO_INSTALLED_MODULE_FILE name the control module in the build and installed trees"
#endif

namespace {

// The control writes its takes and downloads into its module folder; when
// that is not writable, into a stand-in folder of the user's. Returns why
// the control is left without a writable folder, "" when it has one.
std::string useWritableModuleFolder(const std::string& moduleFile) {
  if (quillo::lesson::moduleFolderWritable(moduleFile) || std::getenv("QUILLO_MODULE_PATH")) return "";
  const std::string folder = quillo::lesson::userModuleFolder();
  if (folder.empty()) return "the module folder cannot be written and the user has no data folder to stand in for it";
  try {
    quillo::platform::setEnvironment("QUILLO_MODULE_PATH", quillo::lesson::linkModuleFolder(moduleFile, folder));
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillo::lesson;
  using quillo::embedding::ControlFactory;
  using quillo::embedding::DispatchError;
  using quillo::embedding::installedOr;
  using quillo::platform::isTerminal;
  using quillo::platform::setEnvironment;
  using quillo::platform::StandardStream;
  HostOptions o;
  if (const auto status = parseCommandLine(argc, argv, o, stdout, stderr)) return *status;
  const bool sample = o.lesson.empty();
  if (sample) {
    o.lesson = installedOr(QUILLO_INSTALLED_SAMPLE_LESSON, QUILLO_SAMPLE_LESSON);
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
  run.terminalMeter = !display && isTerminal(StandardStream::error);
  // The sample lesson plays its takes without a sound card; a real lesson uses the audio server.
  if (sample && !std::getenv("QUILLO_AUDIO_OUT")) setEnvironment("QUILLO_AUDIO_OUT", "null");

  const std::string moduleFile = installedOr(QUILLO_INSTALLED_MODULE_FILE, QUILLO_MODULE_FILE);
  const bool colour = wantsColour(isTerminal(StandardStream::output), std::getenv("NO_COLOR"));
  // The learner is told what happens on standard output, or, when that
  // carries JSON, on a terminal's standard error.
  FILE* told = !o.json ? stdout : isTerminal(StandardStream::error) ? stderr : nullptr;
  if (told) {
    run.tell = [told](const std::string& text) {
      std::fputs(text.c_str(), told);
      std::fflush(told);
    };
  }
  run.builtInLabels = lesson.builtInLabels;

  std::vector<ExerciseResult> results;
  ControlFactory factory(moduleFile, [](const std::string& message) {
    std::fprintf(stderr, "quillo-lesson: %s\n", message.c_str());
  });
  try {
    // Registered with the module's own path before the control is pointed at a stand-in folder.
    factory.ensureRegistered();
    if (const std::string fault = useWritableModuleFolder(moduleFile); !fault.empty())
      std::fprintf(stderr, "quillo-lesson: takes cannot be kept in the take history: %s\n", fault.c_str());
    if (!o.json) printLessonTitle(std::cout, lesson, colour);
    for (size_t i = 0; i < lesson.exercises.size(); ++i) {
      const Exercise& x = lesson.exercises[i];
      const std::string input = !o.input.empty() ? o.input : x.take;
      if (!input.empty()) setEnvironment("QUILLO_AUDIO", "file:" + input);
      if (!o.json) {
        printPrompt(std::cout, x, colour);
        std::cout.flush();
      }
      // A learner speaking into the microphone gets a moment to get ready.
      const char* audio = std::getenv("QUILLO_AUDIO");
      const bool live = input.empty() && (!audio || std::string(audio) == "pulse");
      run.countdownSeconds = told && live ? 3 : 0;
      auto control = factory.create();
      try {
        results.push_back(runExercise(*control, x, static_cast<int>(i + 1), run));
      } catch (const DispatchError& e) {  // this exercise is lost; the lesson goes on
        ExerciseResult failed;
        failed.exercise = &x;
        failed.problem = e.what();
        results.push_back(failed);
      }
      if (!o.json) {
        printExerciseResult(std::cout, results.back(), colour);
        std::cout.flush();
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillo-lesson: %s\n", e.what());
    return 1;
  }

  if (o.json) printJson(std::cout, lesson, results);
  else std::printf("\npictures and takes are in %s\n", run.outputFolder.c_str());
  return std::any_of(results.begin(), results.end(), [](const ExerciseResult& r) { return r.failed(); }) ? 1 : 0;
}
