/*
 * Writes a file's new contents under a temporary name in the same folder and renames it over the
 * target at commit. An object moves from open, through any number of writes, to one commit; the
 * first failure sticks, so later writes and the commit return false. While temporary_ is set the
 * object owns that file, and discard, also run by the destructor, closes and removes it. Each
 * write, sync, close and rename passes through a guard where a test can inject an error.
 */
#include "replacement_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "file_calls.h"
#include "file_faults.h"

namespace quillo::platform {

namespace {

// "a/b" gives "a", a bare "b" gives ".", and "/b" gives "/" rather than an empty name.
std::string folderOf(const std::string& path) {
  const size_t slash = file_calls::lastSeparator(path);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside `target` that no one else is using: ".<name>.<random>~".
std::string temporaryNameFor(const std::string& target) {
  // One generator per thread, so names are drawn without a lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const size_t slash = file_calls::lastSeparator(target);
  // Keeps the separator, so "/a/b.txt" becomes "/a/.b.txt.<16 hex digits>~". Staying in the
  // target's folder lets the final rename work without crossing file systems.
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%016llx~", static_cast<unsigned long long>(random()));
  return folder + "." + name + suffix;
}

const char* stepName(FileStep step) {
  switch (step) {
    case FileStep::Write: return "cannot write";
    case FileStep::Sync: return "cannot sync";
    case FileStep::Close: return "cannot close";
    case FileStep::Rename: return "cannot rename over";
  }
  return "cannot write";
}

// Runs one system call unless a test makes it fail; -1 with errno set then.
template <typename Call>
auto guarded(FileStep step, Call call) -> decltype(call()) {
  // A non-zero fault is the errno to report; the real call is then not made.
  if (const int fault = injectedFault(step)) {
    errno = fault;
    return -1;
  }
  return call();
}

}  // namespace

std::unique_ptr<ReplacementFile> ReplacementFile::open(const std::string& target, std::string* error) {
  auto refuse = [&](const std::string& why) -> std::unique_ptr<ReplacementFile> {
    if (error) *error = why;
    return nullptr;
  };
  // Refuses "" and names such as "dir/", which end in a separator and leave no file to replace.
  if (target.empty() || file_calls::lastSeparator(target) == target.size() - 1)
    return refuse("no file name in \"" + target + "\"");
  // Renaming over a device, a FIFO or a folder would replace it: only files
  // (and links, which are replaced, not followed) are.
  unsigned mode = 0;
  const file_calls::Kind kind = file_calls::kindOf(target, mode);
  if (kind == file_calls::Kind::Other) return refuse(target + " is not a regular file");
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temporary = temporaryNameFor(target);
    fd = file_calls::createExclusive(temporary);
    // Only a name already taken is tried again, up to 16 names in all; any other error would meet
    // the next name too.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return refuse("cannot create a file in " + folderOf(target) + ": " + std::strerror(errno));
  // A replaced file keeps its permissions; a new one gets the umask's.
  if (kind == file_calls::Kind::Regular) file_calls::keepMode(fd, mode);
  return std::unique_ptr<ReplacementFile>(new ReplacementFile(target, std::move(temporary), fd));
}

ReplacementFile::ReplacementFile(std::string target, std::string temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

ReplacementFile::~ReplacementFile() { discard(); }

// Can be called repeatedly: both members are reset, so a second call does nothing.
void ReplacementFile::discard() {
  if (fd_ >= 0) file_calls::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) file_calls::remove(temporary_);
  temporary_.clear();
}

bool ReplacementFile::fail(FileStep step) {
  // Reads errno, so it must run straight after the failing call. Later failures keep the first
  // text, which names the cause.
  if (!failed_) error_ = std::string(stepName(step)) + " " + target_ + ": " + std::strerror(errno);
  failed_ = true;
  return false;
}

template <typename Write>
bool ReplacementFile::writeWith(const void* data, size_t size, Write writePart) {
  // Also refuses writes after commit, which leaves fd_ at -1. A `size` of 0 on a good file
  // succeeds without a system call.
  if (failed_ || fd_ < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  for (uint64_t done = 0; size > 0;) {
    const long n = guarded(FileStep::Write, [&] { return writePart(bytes, size, done); });
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A call that takes no bytes sets no errno, so one is supplied for the message; retrying
      // could loop forever.
      if (n == 0) errno = EIO;
      return fail(FileStep::Write);
    }
    bytes += n;
    size -= size_t(n);
    done += uint64_t(n);
  }
  return true;
}

bool ReplacementFile::write(const void* data, size_t size) {
  return writeWith(data, size,
                   [&](const char* bytes, size_t n, uint64_t) { return file_calls::writePart(fd_, bytes, n); });
}

bool ReplacementFile::writeAt(uint64_t offset, const void* data, size_t size) {
  return writeWith(data, size, [&](const char* bytes, size_t n, uint64_t done) {
    // After a short write the rest goes further on: of 10 bytes at offset 100, if 4 are taken, the
    // next call writes 6 at 104.
    return file_calls::writePartAt(fd_, bytes, n, offset + done);
  });
}

bool ReplacementFile::commit() {
  if (failed_ || fd_ < 0) {
    discard();
    return false;
  }
  // Synced before the rename, so that the target's name does not come to stand for data that has
  // not reached the disk.
  bool done = guarded(FileStep::Sync, [&] { return file_calls::sync(fd_); }) == 0 || fail(FileStep::Sync);
  const int fd = fd_;
  // Cleared before closing, so discard cannot close the same number again after the system has
  // given it to another file.
  fd_ = -1;
  // Closed even after a failure; a failing close is a failed write (NFS reports them there).
  if (guarded(FileStep::Close, [&] { return file_calls::close(fd); }) != 0 && done) done = fail(FileStep::Close);
  if (done && guarded(FileStep::Rename, [&] { return file_calls::replace(temporary_, target_); }) != 0)
    done = fail(FileStep::Rename);
  if (!done) {
    discard();
    return false;
  }
  // The temporary name is gone after the rename; forgetting it keeps the destructor from removing
  // anything under it.
  temporary_.clear();
  // The new name reaches the disk with its folder.
  file_calls::syncFolder(folderOf(target_));
  return true;
}

bool replaceFileWith(const std::string& target, const void* data, size_t size, std::string* error) {
  auto file = ReplacementFile::open(target, error);
  if (!file) return false;
  // On failure the temporary file goes when `file` leaves scope, if commit has not removed it
  // already.
  if (file->write(data, size) && file->commit()) return true;
  if (error) *error = file->error();
  return false;
}

}  // namespace quillo::platform
