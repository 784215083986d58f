// A file replaced whole or not at all. The bytes go to a new file in the
// target's folder, created exclusively (so never through a link planted
// under its name); only when they are written, flushed and synced does the
// new file take the target's name. Until then the old file stays as it was,
// and a replacement that fails or is dropped leaves nothing behind.
// Every file the system writes is written through this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quillo::platform {

// The system calls a replacement makes, in the order of their first use.
// Tests can make any of them fail (see file_faults.h).
enum class FileStep { Write, Sync, Close, Rename };

class ReplacementFile {
 public:
  // A new file beside `target`. Null when the target exists and is not a
  // regular file (or a link) or the new file cannot be created; `error`
  // then says why.
  static std::unique_ptr<ReplacementFile> open(const std::string& target, std::string* error = nullptr);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Appends `size` bytes; false (and `error()` set) when not all were written.
  bool write(const void* data, size_t size);
  // Writes `size` bytes at `offset` of what was written so far.
  bool writeAt(uint64_t offset, const void* data, size_t size);
  // Syncs, closes and renames over the target. False when any step (or an
  // earlier write) failed: the target is then untouched and the new file gone.
  bool commit();

  const std::string& target() const { return target_; }
  // What went wrong first: the step, the path and the system's text.
  const std::string& error() const { return error_; }

 private:
  ReplacementFile(std::string target, std::string temporary, int fd);
  bool fail(FileStep step);
  // Writes all of `data` through `writePart(bytes, size, doneSoFar)`, a write(2)-like call.
  template <typename Write>
  bool writeWith(const void* data, size_t size, Write writePart);
  void discard();

  std::string target_;
  std::string temporary_;
  int fd_;
  bool failed_ = false;
  std::string error_;
};

// Replaces `target` with `size` bytes of `data`; `error` says why when false.
bool replaceFileWith(const std::string& target, const void* data, size_t size, std::string* error = nullptr);

}  // namespace quillo::platform
