// POSIX: a leading "/" makes a name full, libcurl's failure texts, folder
// modes and symbolic links.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "comparer_platform.h"

namespace quillo::testing {

std::vector<PlatformPathCase> platformPathCases() {
  return {{{"ColonSecondStaysRelative", "C:teacher.pcm", true, "{module}C:teacher.pcm", false}, "C:teacher.pcm"}};
}

HttpFailureTexts httpFailureTexts() {
  return {"Maximum (10) redirects followed",
          "Maximum file size exceeded",
          "transfer closed with 4356 bytes remaining to read",
          "Recv failure: Connection reset by peer",
          "Operation too slow. Less than 1000 bytes/sec transferred the last 1 seconds",
          "Failed to connect to 127.0.0.1 port "};
}

std::string folderAccessFault(const std::filesystem::path& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return "cannot stat " + folder.string();
  if ((info.st_mode & 0777) == 0700) return "";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%03o", unsigned(info.st_mode & 0777));
  return folder.string() + " has mode " + mode;
}

bool plantLink(const std::filesystem::path& target, const std::filesystem::path& path) {
  return symlink(target.c_str(), path.c_str()) == 0;
}

}  // namespace quillo::testing
