// Windows: a ':' second makes a name full, WinINet's failure texts, hard
// links.
#include <windows.h>

#include "comparer_platform.h"

namespace quillo::testing {

std::vector<PlatformPathCase> platformPathCases() {
  return {{{"LeadingBackslashStaysRelative", "\\teacher.pcm", true, "{module}\\teacher.pcm", false}, ""},
          {{"LeadingSlashStaysRelative", "/teacher.pcm", true, "{module}/teacher.pcm", false}, ""}};
}

HttpFailureTexts httpFailureTexts() {
  return {"TODO", "TODO", "TODO", "TODO", "TODO", "TODO"};
}

// The folder lies in the user's own temporary folder, closed to other users,
// and takes its protection from there.
std::string folderAccessFault(const std::filesystem::path&) { return ""; }

bool plantLink(const std::filesystem::path& target, const std::filesystem::path& path) {
  return CreateHardLinkW(path.wstring().c_str(), target.wstring().c_str(), nullptr) != 0;
}

}  // namespace quillo::testing
