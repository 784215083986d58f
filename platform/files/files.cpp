#include "files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quillo::platform {

bool isFullPath(const std::string& name) { return !name.empty() && name.front() == '/'; }

int64_t fileSize(std::FILE* file) {
  // Only regular files (or streams over memory, which have no descriptor) have a size.
  struct stat info {};
  const int fd = fileno(file);
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) return -1;
  const off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return -1;
  const off_t end = ftello(file);
  if (fseeko(file, here, SEEK_SET) != 0) return -1;
  return end;
}

bool deleteFile(const std::string& path) { return unlink(path.c_str()) == 0; }

}  // namespace quillo::platform
