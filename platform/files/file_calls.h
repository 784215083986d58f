// The system calls behind a ReplacementFile, in each system's form: POSIX
// descriptors on Linux, the C runtime's descriptors over Win32 handles on
// Windows. Each answers as its POSIX namesake does (-1 with errno set).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillo::platform::file_calls {

enum class Kind { Missing, Regular, Link, Other };

// Where the last folder separator of `path` is ('/', and '\\' on Windows).
size_t lastSeparator(const std::string& path);

// What is at `path` (a link is not followed); `mode` gets a regular file's
// permission bits where the system has them.
Kind kindOf(const std::string& path, unsigned& mode);
// Creates `path` for writing, failing when anything is there (errno EEXIST).
int createExclusive(const std::string& path);
// Gives the new file the permission bits of the one it replaces.
void keepMode(int fd, unsigned mode);
long writePart(int fd, const char* data, size_t size);
// Writes at `offset` without moving the position later writes append at.
long writePartAt(int fd, const char* data, size_t size, uint64_t offset);
int sync(int fd);
int close(int fd);
// Renames `from` over `to`, replacing it in one step.
int replace(const std::string& from, const std::string& to);
void remove(const std::string& path);
// Makes a rename in `folder` durable where the system needs it asked.
void syncFolder(const std::string& folder);
// The test hook `quillo_file_fault` (file_faults.h) when the process has one.
using FaultHook = int (*)(int);
FaultHook faultHook();

}  // namespace quillo::platform::file_calls
