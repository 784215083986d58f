// What the reference comparer's tests expect of this platform: its path
// rules, its HTTP client's failure texts and its files' protections.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillo::testing {

struct PathCase {
  const char* name;
  std::string ref;                 // "{module}", "{server}" and "{full}" are replaced
  bool inputResult;
  std::string engineSees;          // the path the engine is given: "{module}...", "{temp}" or a full path
  bool headerStripped;             // the engine reads the teacher's samples without their header
};

// The cases where this platform's rules for full and relative names decide
// (a ':' second, a leading "/" or "\\"). Each names a file the test writes
// in the module folder as `localFile`, or "" when none is needed.
struct PlatformPathCase {
  PathCase path;
  std::string localFile;
};
std::vector<PlatformPathCase> platformPathCases();

// What the HTTP client says, after "cannot download URL: ", when a download
// fails in each of these ways.
struct HttpFailureTexts {
  std::string redirectLoop;  // a redirect to itself, for ever
  std::string oversized;     // a 2 MiB body over a 1 MiB limit
  std::string cutShort;      // 644 of 5000 declared bytes, then the end
  std::string reset;         // a reset after 100 of the body's bytes
  std::string trickle;       // a byte every 300 ms, below 1000 bytes a second for 1 s and over 2 s in all
  std::string refused;       // nothing listens on the port (the text begins so)
};
HttpFailureTexts httpFailureTexts();

// Why `folder` is open to other users than this one; "" when it is not.
std::string folderAccessFault(const std::filesystem::path& folder);

// Plants at `path` a link to `target` that writing to `path` in place would
// write through; false when it cannot be made.
bool plantLink(const std::filesystem::path& target, const std::filesystem::path& path);

}  // namespace quillo::testing
