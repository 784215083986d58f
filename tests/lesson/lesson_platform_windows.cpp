/*
 * Takes the expected text from win32Error for ERROR_FILE_NOT_FOUND and drops its other fields.
 */
#include <windows.h>

#include "lesson_platform.h"
#include "platform/system/system_error.h"

namespace quillo::lesson::testing {

std::string noSuchFileText() { return platform::win32Error("", ERROR_FILE_NOT_FOUND).text; }

}  // namespace quillo::lesson::testing
