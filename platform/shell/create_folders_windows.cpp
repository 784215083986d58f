#include <windows.h>

#include "platform/system/windows_text.h"
#include "shell.h"

namespace quillo::platform {

namespace {

bool isFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool createFolders(const std::string& path, SystemError* error) {
  if (path.empty()) {
    if (error) *error = win32Error("CreateDirectory \"\"", ERROR_PATH_NOT_FOUND);
    return false;
  }
  const std::wstring wide = wideFromCodePage(path);
  // Each level in turn, from the top. A level that cannot be made (a drive,
  // a server's share, one that exists) is passed over: the last level
  // cannot be made either when one above it is truly missing.
  for (size_t cut = wide.find_first_of(L"/\\", 1); cut != std::wstring::npos;
       cut = wide.find_first_of(L"/\\", cut + 1))
    CreateDirectoryW(wide.substr(0, cut).c_str(), nullptr);
  if (!CreateDirectoryW(wide.c_str(), nullptr) && error) *error = win32Error("CreateDirectory " + path, GetLastError());
  return isFolder(wide);
}

}  // namespace quillo::platform
