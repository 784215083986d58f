#include "private_temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace quillo::scoring {

std::string systemTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

PrivateTempFile::PrivateTempFile() {
  // mkdtemp makes the folder with mode 0700 under a name nobody can guess.
  std::string pattern = systemTempFolder() + "quillo-cmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) return;
  folder_ = name.data();
  path_ = folder_ + "/" + kBaseName;
}

PrivateTempFile::~PrivateTempFile() {
  if (folder_.empty()) return;
  unlink(path_.c_str());
  rmdir(folder_.c_str());
}

std::FILE* PrivateTempFile::create() {
  if (path_.empty()) return nullptr;
  unlink(path_.c_str());
  const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace quillo::scoring
