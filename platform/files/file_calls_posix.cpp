/*
 * Maps each file step to a POSIX call, passing its result and errno straight through where the
 * step has a result to give.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_calls.h"

namespace quillo::platform::file_calls {

size_t lastSeparator(const std::string& path) { return path.find_last_of('/'); }

Kind kindOf(const std::string& path, unsigned& mode) {
  struct stat info {};
  // lstat looks at a link itself rather than its target. Any failure counts as Missing and leaves
  // `mode` untouched.
  if (lstat(path.c_str(), &info) != 0) return Kind::Missing;
  mode = info.st_mode & 07777;
  return S_ISREG(info.st_mode) ? Kind::Regular : S_ISLNK(info.st_mode) ? Kind::Link : Kind::Other;
}

int createExclusive(const std::string& path) {
  // O_EXCL makes the check and the creation one step. The umask trims 0666, whereas keepMode()
  // sets the exact bits.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

void keepMode(int fd, unsigned mode) { fchmod(fd, mode_t(mode)); }

long writePart(int fd, const char* data, size_t size) { return ::write(fd, data, size); }

long writePartAt(int fd, const char* data, size_t size, uint64_t offset) {
  return ::pwrite(fd, data, size, off_t(offset));
}

int sync(int fd) { return ::fsync(fd); }

int close(int fd) { return ::close(fd); }

int replace(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }

void remove(const std::string& path) { unlink(path.c_str()); }

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: a folder that cannot be opened is left unsynced, without an error.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

FaultHook faultHook() {
  // Looked up in the whole process, so a library of its own (the encoder)
  // answers to the same hook as the control.
  return reinterpret_cast<FaultHook>(dlsym(RTLD_DEFAULT, "quillo_file_fault"));
}

}  // namespace quillo::platform::file_calls
