#include <windows.h>

#include <cstdio>
#include <io.h>
#include <sys/stat.h>

#include "files.h"
#include "platform/system/windows_text.h"

namespace quillo::platform {

bool isFullPath(const std::string& name) { return name.size() >= 2 && name[1] == ':'; }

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

}  // namespace quillo::platform
