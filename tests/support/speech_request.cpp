/*
 * Hashes a request's text and both its commands, in order, into a fixed-length name.
 */
#include "tests/support/speech_request.h"

#include <cstdint>
#include <cstdio>

namespace quillo::testing {

std::string speechKey(const SpeechRequest& request) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  const auto add = [&](const std::string& part) {
    // The added '\0' keeps part borders in the hash: "ab", "c" differs from "a", "bc". The cast
    // stops signed chars from extending their sign.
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

}  // namespace quillo::testing
