// The few file operations the recordings need, in this platform's own forms.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quillo::platform {

// Whether `name` names a file by its full path: on POSIX one that begins
// with "/" (a name whose second character is ':' is relative there), on
// Windows one whose second character is ':'.
bool isFullPath(const std::string& name);

// The file that reads as empty and takes every write: "/dev/null" on POSIX,
// "NUL" on Windows.
extern const char* const kNullDevice;

// Size in bytes of an open file, or -1 when it cannot be told.
int64_t fileSize(std::FILE* file);

// Removes the file; false when it could not be removed.
bool deleteFile(const std::string& path);

// Reads a whole regular file of at most `maxBytes` bytes into `bytes`. A
// FIFO, a device or a folder is refused without blocking, and so is a
// larger file; `error` says why ("PATH is not a regular file", ...).
bool readRegularFile(const std::string& path, uint64_t maxBytes, std::vector<char>& bytes, std::string* error);

// Why `path` cannot be opened for reading as a regular file; "" when it
// can. A FIFO or a device is named, not waited on.
std::string whyNotReadableFile(const std::string& path);

// Why no new file can be made in the folder `folder`; "" when one can (a
// probe file is made and removed).
std::string whyFolderNotWritable(const std::string& folder);

// The system's temporary folder with its trailing separator: on POSIX
// $TMPDIR, else "/tmp"; on Windows the one GetTempPath names.
std::string temporaryFolder();

// A new folder in `parent` (which ends in a separator) named `prefix`
// followed by characters nobody can guess, that only the current user can
// use (on POSIX mode 0700). Its path without a trailing separator, or ""
// when none could be made.
std::string createPrivateFolder(const std::string& parent, const std::string& prefix);

// Creates the file `path` for binary writing, failing when anything, a link
// too, is already there; on POSIX mode 0600. Null on failure.
std::FILE* createNewFile(const std::string& path);

// Removes the empty folder; false when it could not be removed.
bool deleteFolder(const std::string& path);

}  // namespace quillo::platform
