/*
 * Implements the file calls over Win32. Paths come in the program's code page and are widened just
 * before each system call, and failures are turned into text from GetLastError at once, before
 * another call can change it. Reading checks the file's type and size on the handle it then reads
 * from, so a change of name in between cannot swap the file. Calls that make something new let the
 * system refuse a name that exists, rather than looking first.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "files.h"
#include "platform/system/windows_text.h"

namespace quillo::platform {

bool isFullPath(const std::string& name) { return name.size() >= 2 && name[1] == ':'; }

// Seeks to the end to learn the size, then returns to where the caller was: a 500-byte file at
// position 10 gives 500 and stays at 10. When the way back fails the result is -1, since the
// position is then no longer the caller's.
int64_t fileSize(std::FILE* file) {
  // Only regular files have a size.
  struct _stat64 info {};
  const int fd = _fileno(file);
  if (fd < 0 || _fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return -1;
  const int64_t here = _ftelli64(file);
  if (here < 0 || _fseeki64(file, 0, SEEK_END) != 0) return -1;
  const int64_t end = _ftelli64(file);
  if (_fseeki64(file, here, SEEK_SET) != 0) return -1;
  return end;
}

bool deleteFile(const std::string& path) { return DeleteFileW(wideFromCodePage(path).c_str()) != 0; }

// `bytes` is left alone until the type and size checks pass. A read that fails later leaves it at
// full size and partly filled, so use it only after true.
bool readRegularFile(const std::string& path, uint64_t maxBytes, std::vector<char>& bytes, std::string* error) {
  auto refuse = [&](const std::string& why) {
    if (error) *error = path + why;
    return false;
  };
  // Opening a pipe without a server fails at once; a folder cannot be opened so.
  const HANDLE handle = CreateFileW(wideFromCodePage(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return refuse(": " + systemErrorText(GetLastError()));
  // Closes the handle on every return below, the refusals included.
  struct Closer {
    HANDLE handle;
    ~Closer() { CloseHandle(handle); }
  } closer{handle};
  LARGE_INTEGER size{};
  // Checked before the size, which means nothing for a pipe or a device.
  if (GetFileType(handle) != FILE_TYPE_DISK) return refuse(" is not a regular file");
  if (!GetFileSizeEx(handle, &size)) return refuse(": " + systemErrorText(GetLastError()));
  if (uint64_t(size.QuadPart) > maxBytes)
    return refuse(" is " + std::to_string(size.QuadPart) + " bytes, more than the limit of " + std::to_string(maxBytes));
  bytes.resize(size_t(size.QuadPart));
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    // ReadFile counts in 32 bits, so large files go in parts of at most 1 GiB: 2.5 GiB takes at
    // least three reads.
    const DWORD part = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (!ReadFile(handle, bytes.data() + done, part, &got, nullptr)) return refuse(": " + systemErrorText(GetLastError()));
    if (got == 0) break;  // shrank while read
    done += got;
  }
  // Cuts off the tail that was never filled when the file shrank.
  bytes.resize(done);
  return true;
}

// Opens with the same access and sharing as readRegularFile, so sharing conflicts and missing
// rights show up here too. Nothing is read.
std::string whyNotReadableFile(const std::string& path) {
  const HANDLE handle = CreateFileW(wideFromCodePage(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return systemErrorText(GetLastError());
  const bool regular = GetFileType(handle) == FILE_TYPE_DISK;
  CloseHandle(handle);
  return regular ? "" : "not a regular file";
}

std::string whyFolderNotWritable(const std::string& folder) {
  std::random_device random;
  const std::string probe = folder + "\\.quillo-probe-" + std::to_string(random());
  // CREATE_NEW keeps an existing file from being touched, and delete-on-close makes CloseHandle
  // remove the probe.
  const HANDLE handle = CreateFileW(wideFromCodePage(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return systemErrorText(GetLastError());
  CloseHandle(handle);
  return "";
}

std::string temporaryFolder() {
  wchar_t folder[MAX_PATH + 2] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // 0 means failure, and a length beyond the buffer means it was too small; both give "".
  return length > 0 && length <= MAX_PATH + 1 ? codePageFromWide(folder) : std::string();
}

std::string createPrivateFolder(const std::string& parent, const std::string& prefix) {
  // The user's own temporary folder is closed to other users; a random name
  // that nobody else took is made there.
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Two 8-digit hex numbers and the terminating null: 8 + 8 + 1 = 17.
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08X%08X", seed(), seed());
    const std::string path = parent + prefix + suffix;
    if (CreateDirectoryW(wideFromCodePage(path).c_str(), nullptr)) return path;
    // Only a taken name is worth another try; a missing parent or a denied right would fail the
    // same way again.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

std::FILE* createNewFile(const std::string& path) {
  const HANDLE handle = CreateFileW(wideFromCodePage(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  // From here the descriptor owns the handle, and after _fdopen the stream owns the descriptor. So
  // each failure below closes just the outermost owner: the handle here, the descriptor after
  // _fdopen.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) _close(fd);
  return file;
}

bool deleteFolder(const std::string& path) { return RemoveDirectoryW(wideFromCodePage(path).c_str()) != 0; }

}  // namespace quillo::platform
