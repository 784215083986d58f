// Speech made beforehand: Windows has neither espeak-ng nor sox, so the
// Linux side of the Windows stage makes each request's samples into the
// fixture folder (QUILLO_SPEECH_FIXTURES) before the tests run under Wine
// (scripts/windows/make-speech.sh). A request without samples there is left
// in that folder for the next round, as "<key>.wanted" holding the files
// "text", "espeak" and "sox" (one argument a line), and gives no speech.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/speech_request.h"

namespace quillo::testing {

namespace {

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

}  // namespace

std::vector<char> synthesise(const SpeechRequest& request) {
  const std::filesystem::path fixtures = QUILLO_SPEECH_FIXTURES;
  const std::string key = speechKey(request);
  std::ifstream samples(fixtures / (key + ".raw"), std::ios::binary);
  if (samples) return {std::istreambuf_iterator<char>(samples), std::istreambuf_iterator<char>()};
  const std::filesystem::path wanted = fixtures / (key + ".wanted");
  std::error_code ignored;
  std::filesystem::create_directories(wanted, ignored);
  std::ofstream(wanted / "text", std::ios::binary) << request.text;
  writeLines(wanted / "espeak", request.espeak);
  writeLines(wanted / "sox", request.sox);
  return {};
}

}  // namespace quillo::testing
