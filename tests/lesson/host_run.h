// The lesson host run as a learner runs it, for the host's tests: a process
// in a private folder, with a registry of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/lesson/lesson_platform.h"
#include "tests/support/environment.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_registry.h"

namespace quillo::lesson::testing {

inline const std::string kHost = QUILLO_LESSON_HOST;

// Every file of the program lives in a folder of its own, and the host
// registers the module in a registry of the program's own: runs of other
// builds on the machine neither see nor replace them.
struct PrivateRuns {
  quillo::testing::TempFolder folder;
  quillo::testing::TestRegistry registry{folder.path()};
};

inline const quillo::testing::TempFolder& privateFolder() {
  static PrivateRuns runs;
  return runs.folder;
}

// `name` in the private folder, by the platform's own path.
inline std::string privatePath(const std::string& name) { return privateFolder() / name; }

// A sample recording of the host's own.
inline std::string sample(const std::string& name) {
  return (std::filesystem::path(QUILLO_LESSON_SAMPLES) / name).string();
}

// A name as a JSON text, its backslashes escaped.
inline std::string jsonText(const std::string& text) { return nlohmann::json(text).dump(); }

// The host run with `args` in the private folder; `said` is all it wrote, the
// standard output first.
struct HostRun {
  int status = -1;
  std::string out;
  std::string said;
  double seconds = 0;
};

inline HostRun runHost(const std::vector<std::string>& args) {
  const std::string folder = privateFolder().text();
  const auto started = std::chrono::steady_clock::now();
  const quillo::testing::ProgramRun run = quillo::testing::runInFolder(kHost, args, folder, "");
  return {run.status, run.out, run.out + run.err,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
}

// A fresh name for the host's output folder.
inline std::string outFolder(const std::string& name) {
  const std::string dir = privatePath("lesson-" + name);
  std::filesystem::remove_all(dir);
  return dir;
}

inline nlohmann::json jsonOf(const HostRun& r) {
  const auto start = r.out.find('{');
  EXPECT_NE(start, std::string::npos) << r.said;
  return nlohmann::json::parse(r.out.substr(start == std::string::npos ? 0 : start), nullptr, false);
}

// A lesson file of one exercise with the given fields besides its sentences.
inline std::string lessonWith(const std::string& name, const std::string& fields) {
  const std::string path = privatePath("faulty-" + name + ".json");
  std::ofstream(path) << R"J({"title": "faulty", "exercises": [{"title": "Greeting",
      "sentences": ["Good morning how are you today"], "record_ms": 1500)J"
                      << (fields.empty() ? "" : ", ") << fields << "}]}";
  return path;
}

struct FaultyLesson {
  const char* what;
  std::string fields;                // the exercise's fields
  std::vector<std::string> options;  // more options for the host
  std::string audio;                 // QUILLO_AUDIO when not the take ("" to leave it unset)
  int status;
  std::string message;  // a line the host prints; "{lesson}" names the lesson file
};

// The host run on the case's lesson: its status and message, and no wait for
// a recording that cannot be made.
inline void expectFault(const FaultyLesson& c, const std::string& name) {
  SCOPED_TRACE(c.what);
  const std::string lesson = lessonWith(name, c.fields);
  if (c.audio.empty()) quillo::testing::unsetEnvironment("QUILLO_AUDIO");
  else quillo::testing::setEnvironment("QUILLO_AUDIO", c.audio.c_str());
  std::vector<std::string> args = {lesson, "--no-play"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  if (std::find(c.options.begin(), c.options.end(), "--out") == c.options.end())
    args.insert(args.end(), {"--out", outFolder("faulty")});
  const HostRun r = runHost(args);
  quillo::testing::unsetEnvironment("QUILLO_AUDIO");
  EXPECT_EQ(r.status, c.status) << r.said;
  std::string message = c.message;
  if (const size_t at = message.find("{lesson}"); at != std::string::npos) message.replace(at, 8, lesson);
  EXPECT_NE(r.said.find(message), std::string::npos) << r.said;
  EXPECT_LT(r.seconds, 15.0);
}

}  // namespace quillo::lesson::testing
