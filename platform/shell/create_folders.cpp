#include <sys/stat.h>

#include <cerrno>

#include "shell.h"

namespace quillo::platform {

namespace {

bool isFolder(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool createFolders(const std::string& path) {
  if (path.empty()) return false;
  // Each level in turn, from the top; levels that exist are passed over.
  for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1)) {
    const std::string level = path.substr(0, cut);
    if (mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
  return isFolder(path);
}

}  // namespace quillo::platform
