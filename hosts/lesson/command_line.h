// The lesson host's command line: its options, its help and version texts,
// and whether the report is coloured.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace quillo::lesson {

struct HostOptions {
  std::string lesson;  // empty: the bundled sample lesson
  std::string input;
  std::string out = "lesson-out";
  bool json = false;
  bool play = true;
  bool mp3 = false;
};

// Reads the arguments into `options`. Returns the exit status when the
// program ends here: 0 after the help or version text on `out`, 2 after a
// usage error on `err`; nothing when the lesson is to run.
std::optional<int> parseCommandLine(int argc, char** argv, HostOptions& options, std::FILE* out, std::FILE* err);

// Whether the report is coloured: only on a terminal, and not when the
// NO_COLOR environment variable is set to a text that is not empty.
bool wantsColour(bool terminal, const char* noColor);

}  // namespace quillo::lesson
