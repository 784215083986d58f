/*
 * Wraps POSIX calls for sizing, reading, probing, creating and deleting files and folders.
 * Failures come back as return values, and the functions that answer with a reason return an empty
 * text for success. Reading and checking open the path first and then examine the descriptor, so
 * the check and the read concern the same file even if the path changes meanwhile.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <vector>

namespace quillo::platform {

bool isFullPath(const std::string& name) { return !name.empty() && name.front() == '/'; }

// Measures by seeking to the end and back, so the caller's position is kept on success. Pipes and
// devices give -1.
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

bool readRegularFile(const std::string& path, uint64_t maxBytes, std::vector<char>& bytes, std::string* error) {
  auto refuse = [&](const std::string& why) {
    if (error) *error = path + why;
    return false;
  };
  // Non-blocking, so that opening a FIFO without a writer returns at once.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse(std::string(": ") + std::strerror(errno));
  struct Closer {
    // Covers each return after the open, including those through refuse().
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0) return refuse(std::string(": ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refuse(" is not a regular file");
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > maxBytes)
    return refuse(" is " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes));
  // The size from fstat is fixed here: bytes appended to the file later are not read.
  bytes.resize(size);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    // A signal interrupted the read before any data came, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(std::string(": ") + std::strerror(errno));
    if (n == 0) break;  // shrank while read
    done += size_t(n);
  }
  bytes.resize(done);
  return true;
}

std::string whyNotReadableFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return regular ? "" : "not a regular file";
}

std::string whyFolderNotWritable(const std::string& folder) {
  // mkstemp fills in the X's in place, so `probe` holds the real name for unlink. Creating a file
  // also reveals a read-only mount, which permission bits would not show.
  std::string probe = folder + "/.quillo-probe-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return "";
}

std::string temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp";
  // The trailing slash matters to callers, because createPrivateFolder() joins its parent and
  // prefix without adding one.
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string createPrivateFolder(const std::string& parent, const std::string& prefix) {
  // mkdtemp makes the folder with mode 0700 under a name nobody can guess.
  std::string pattern = parent + prefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

std::FILE* createNewFile(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  // Once fdopen succeeds the stream owns the descriptor; only on failure is it closed here.
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

bool deleteFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

}  // namespace quillo::platform
