#include <windows.h>

#include <filesystem>

#include "lesson_platform.h"
#include "platform/system/system_error.h"

namespace quillo::lesson::testing {

std::string noSuchFileText() { return platform::win32Error("", ERROR_FILE_NOT_FOUND).text; }

// A key named after the folder's own random name, so tests running at once do not share one.
std::string privateRegistry(const std::string& folder) {
  return "Software\\QuilloTest\\lesson-" + std::filesystem::path(folder).filename().string();
}

}  // namespace quillo::lesson::testing
