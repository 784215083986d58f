// Speech made on the spot by the machine's espeak-ng and sox programs.
// With QUILLO_SPEECH_KEEP naming a folder, each sentence made is also kept
// there under its key, as the Windows build's tests look for it: CI hands
// the Linux run's sentences to the Windows stage, which then makes only
// those no Linux test asked for.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/speech_request.h"
#include "tests/support/synthetic_speech.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_folder.h"

namespace quillo::testing {

namespace {

// The command with its file names placed in `folder`.
std::vector<std::string> inFolder(std::vector<std::string> command, const TempFolder& folder) {
  for (std::string& argument : command) {
    if (argument == "text" || argument == "speech.wav") argument = folder / argument;
  }
  return command;
}

// Writes the samples under a name of this process's own, then renames them
// into place: tests running side by side may keep the same sentence.
void keep(const SpeechRequest& request, const std::vector<char>& raw) {
  const char* keep = std::getenv("QUILLO_SPEECH_KEEP");
  if (keep == nullptr || *keep == '\0') return;
  static std::atomic<unsigned> written{0};
  const std::filesystem::path folder = keep;
  const std::string key = speechKey(request);
  const std::filesystem::path part =
      folder / (key + ".raw." + std::to_string(getpid()) + "-" + std::to_string(written++) + ".part");
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::ofstream(part, std::ios::binary).write(raw.data(), std::streamsize(raw.size()));
  if (std::filesystem::file_size(part, ignored) != raw.size()) {
    std::filesystem::remove(part, ignored);
    return;
  }
  std::filesystem::rename(part, folder / (key + ".raw"), ignored);
  if (ignored) std::filesystem::remove(part, ignored);
}

}  // namespace

std::vector<char> synthesise(const SpeechRequest& request) {
  const TempFolder folder;
  folder.write("text", request.text);
  std::vector<char> ignored, raw;
  if (!runProgram(inFolder(request.espeak, folder), ignored) || !runProgram(inFolder(request.sox, folder), raw))
    return {};
  keep(request, raw);
  return raw;
}

bool writeWavAt(const std::vector<int16_t>& samples, int rate, const std::string& wavPath) {
  const TempFolder folder;
  std::ofstream(folder / "take.raw", std::ios::binary)
      .write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
  std::vector<char> ignored;
  return runProgram(soxWith({"-t", "raw", "-r", "16000", "-b", "16", "-c", "1", "-e", "signed-integer",
                             folder / "take.raw", "-r", std::to_string(rate), "-b", "16", wavPath}),
                    ignored);
}

}  // namespace quillo::testing
