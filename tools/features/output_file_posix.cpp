#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "feature_writers.h"

namespace features {
namespace {

// Writes `size` bytes at `data` from the start of `fd`; the bytes written.
std::size_t writeAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

void writeFile(const std::string& path, const std::vector<char>& bytes) {
  // A file being replaced is written over and then cut to the new length,
  // not emptied first: it keeps its pages and blocks, which emptying would
  // free and writing take anew (a run over the outputs of an earlier one
  // would spend about a twentieth of its time on that).
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw std::runtime_error(path + ": cannot write");
  const std::size_t written = writeAll(fd, bytes.data(), bytes.size());
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const bool cut = !regular || ::ftruncate(fd, static_cast<off_t>(written)) == 0;
  const bool closed = ::close(fd) == 0;
  if (written != bytes.size() || !cut || !closed) throw std::runtime_error(path + ": cannot write");
}

}  // namespace features
