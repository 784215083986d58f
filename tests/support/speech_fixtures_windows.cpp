// Speech made beforehand: Windows has neither espeak-ng nor sox, so the
// Linux side of the Windows stage makes each request's samples into the
// fixture folder (QUILLO_SPEECH_FIXTURES) before the tests run under Wine
// (scripts/windows/make-speech.sh). A request without samples there is left
// in that folder for the next round, as "<key>.wanted" holding the files
// "text", "espeak" and "sox" (one argument a line), and gives no speech.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/speech_request.h"

namespace quillo::testing {

namespace {

// FNV-1a over everything the samples depend on, as 16 hex digits.
std::string keyOf(const SpeechRequest& request) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&](const std::string& part) {
    for (const char c : part + '\0') hash = (hash ^ uint8_t(c)) * 0x100000001b3ULL;
  };
  add(request.text);
  for (const std::string& argument : request.espeak) add(argument);
  add("|");
  for (const std::string& argument : request.sox) add(argument);
  char key[17];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
  return key;
}

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

}  // namespace

std::vector<char> synthesise(const SpeechRequest& request) {
  const std::filesystem::path fixtures = QUILLO_SPEECH_FIXTURES;
  const std::string key = keyOf(request);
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
