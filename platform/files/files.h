// The few file operations the recordings need, in this platform's own forms.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace quillo::platform {

// Whether `name` names a file by its full path: on POSIX one that begins
// with "/" (a name whose second character is ':' is relative there), on
// Windows one whose second character is ':'.
bool isFullPath(const std::string& name);

// Size in bytes of an open file, or -1 when it cannot be told.
int64_t fileSize(std::FILE* file);

// Removes the file; false when it could not be removed.
bool deleteFile(const std::string& path);

}  // namespace quillo::platform
