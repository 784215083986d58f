// Speech made on the spot by the machine's espeak-ng and sox programs.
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

}  // namespace

std::vector<char> synthesise(const SpeechRequest& request) {
  const TempFolder folder;
  folder.write("text", request.text);
  std::vector<char> ignored, raw;
  if (!runProgram(inFolder(request.espeak, folder), ignored) || !runProgram(inFolder(request.sox, folder), raw))
    return {};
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
