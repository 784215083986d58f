#include <sys/stat.h>

#include <cerrno>

#include "shell.h"

namespace quillo::platform {

namespace {

// Whether `path` names a folder; otherwise `error` says why not.
bool isFolder(const std::string& path, SystemError* error) {
  struct stat info{};
  if (stat(path.c_str(), &info) != 0) {
    if (error) *error = errnoError("stat " + path, errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) return true;
  if (error) *error = errnoError("mkdir " + path, ENOTDIR);
  return false;
}

// Makes the folder `level`; one that exists already counts as made.
bool makeLevel(const std::string& level, SystemError* error) {
  if (mkdir(level.c_str(), 0777) == 0 || errno == EEXIST) return true;
  if (error) *error = errnoError("mkdir " + level, errno);
  return false;
}

}  // namespace

bool createFolders(const std::string& path, SystemError* error) {
  if (path.empty()) {
    if (error) *error = errnoError("mkdir \"\"", ENOENT);
    return false;
  }
  // Each level in turn, from the top; levels that exist are passed over.
  for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1))
    if (!makeLevel(path.substr(0, cut), error)) return false;
  return makeLevel(path, error) && isFolder(path, error);
}

}  // namespace quillo::platform
