// The few file operations the recordings need, in this platform's own forms.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quillo::platform {

// Whether `name` names a file by its full path: on POSIX one that begins
// with "/" (a name whose second character is ':' is relative here).
bool isFullPath(const std::string& name);

// Size in bytes of an open file, or -1 when it cannot be told.
int64_t fileSize(std::FILE* file);

// Removes the file; false when it could not be removed.
bool deleteFile(const std::string& path);

// Reads a whole regular file of at most `maxBytes` bytes into `bytes`. A
// FIFO, a device or a folder is refused without blocking, and so is a
// larger file; `error` says why ("PATH is not a regular file", ...).
bool readRegularFile(const std::string& path, uint64_t maxBytes, std::vector<char>& bytes, std::string* error);

}  // namespace quillo::platform
