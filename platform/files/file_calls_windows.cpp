/*
 * Does the file steps with Win32 handles wrapped in C runtime descriptors, so callers get the -1
 * and errno convention of POSIX. Paths arrive in a code page and are widened for each call.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "file_calls.h"
#include "platform/system/windows_text.h"

namespace quillo::platform::file_calls {

namespace {

int failWith(int error) {
  errno = error;
  return -1;
}

}  // namespace

size_t lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

Kind kindOf(const std::string& path, unsigned& mode) {
  const DWORD attributes = GetFileAttributesW(wideFromCodePage(path).c_str());
  mode = 0;
  if (attributes == INVALID_FILE_ATTRIBUTES) return Kind::Missing;
  // Tested before the reparse point, so a link to a directory is Other, not Link.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::Other;
  return attributes & FILE_ATTRIBUTE_REPARSE_POINT ? Kind::Link : Kind::Regular;
}

int createExclusive(const std::string& path) {
  // Share mode 0 keeps others from opening the file while it is being written; CREATE_NEW fails if
  // the name exists.
  const HANDLE handle = CreateFileW(wideFromCodePage(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return failWith(GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : EACCES);
  // On success the descriptor owns the handle and close() releases both; on failure the handle
  // must still be closed here.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

void keepMode(int, unsigned) {}  // files carry no permission bits here

long writePart(int fd, const char* data, size_t size) {
  // _write takes a 32-bit count, so a larger buffer is written only in part and the caller must go
  // on from the returned count.
  return _write(fd, data, unsigned(std::min<size_t>(size, INT_MAX)));
}

long writePartAt(int fd, const char* data, size_t size, uint64_t offset) {
  // Seeking moves the descriptor's one position, so the append position is saved first and
  // restored even after a failed write.
  const int64_t end = _telli64(fd);
  if (end < 0 || _lseeki64(fd, int64_t(offset), SEEK_SET) < 0) return -1;
  const long written = writePart(fd, data, size);
  return _lseeki64(fd, end, SEEK_SET) < 0 ? -1 : written;
}

int sync(int fd) { return _commit(fd); }

int close(int fd) { return _close(fd); }

int replace(const std::string& from, const std::string& to) {
  return MoveFileExW(wideFromCodePage(from).c_str(), wideFromCodePage(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : failWith(EACCES);
}

void remove(const std::string& path) { DeleteFileW(wideFromCodePage(path).c_str()); }

void syncFolder(const std::string&) {}  // MOVEFILE_WRITE_THROUGH made the rename durable

FaultHook faultHook() {
  return reinterpret_cast<FaultHook>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), "quillo_file_fault")));
}

}  // namespace quillo::platform::file_calls
