// The lesson host's command line on Linux: the table on a pseudo-terminal
// (script(1)), and the registry file's faults.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/program_run_checks.h"
#include "tests/support/temp_folder.h"

namespace {

using quillo::testing::ProgramRun;
using quillo::testing::runInFolder;
using quillo::testing::TempFolder;

const std::string kHost = QUILLO_LESSON_HOST;
const std::string kSamples = QUILLO_LESSON_SAMPLES;

// The lesson the terminal's run plays: one exercise whose take is a sample recording.
void writeInputs(const TempFolder& folder) {
  folder.write("one.json", R"J({"title": "one", "exercises": [{"title": "Greeting",
      "sentences": ["Good morning how are you today"], "take": ")J" +
                               kSamples + R"J(/good-morning.wav", "record_ms": 1500}]})J");
}

// The host's table run on a terminal (a pseudo-terminal made by script(1))
// and into a pipe, with and without NO_COLOR.
TEST(LessonColour, TheTableIsColouredOnATerminalUnlessNoColorIsSet) {
  const TempFolder folder;
  writeInputs(folder);
  setenv("QUILLO_REGISTRY", (folder / "registry").c_str(), 1);
  unsetenv("DISPLAY");
  const std::string lesson = kHost + " one.json --no-play --out out";
  const auto escapes = [&](const std::string& command) {
    const ProgramRun run = runInFolder("/bin/sh", {"-c", command}, folder.text(), "");
    EXPECT_NE(run.out.find("Greeting"), std::string::npos) << run.out << run.err;
    return run.out.find('\033') != std::string::npos;
  };
  unsetenv("NO_COLOR");
  EXPECT_TRUE(escapes("script -qec '" + lesson + "' /dev/null"));
  EXPECT_FALSE(escapes(lesson));
  EXPECT_FALSE(escapes("NO_COLOR=1 script -qec '" + lesson + "' /dev/null"));
}

// A registry the host cannot read (a folder stands in its place) is named,
// with the system's cause, in the message about the failed registration.
TEST(LessonRegistry, AnUnreadableRegistryIsNamedWithItsCause) {
  const TempFolder folder;
  writeInputs(folder);
  std::filesystem::create_directory(folder.path() / "registry");
  setenv("QUILLO_REGISTRY", (folder / "registry").c_str(), 1);
  const ProgramRun run = runInFolder(kHost, {"one.json", "--no-play", "--out", "out"}, folder.text(), "");
  EXPECT_NE(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("registering "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(": read " + (folder / "registry") + ": " + std::strerror(EISDIR) + " (code " +
                         std::to_string(EISDIR) + ")"),
            std::string::npos)
      << run.err;
}

}  // namespace
