#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "input_file.h"
#include "wav_reader.h"

namespace features {

InputFile::~InputFile() { release(); }

void InputFile::release() {
  if (mapping_ != nullptr) ::munmap(mapping_, mapped_);
  mapping_ = nullptr;
  mapped_ = 0;
}

std::span<const char> InputFile::open(const std::string& path) {
  release();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw WavError(path + ": cannot open");
  // A regular file is mapped with all its pages entered at once, so that its
  // samples are read in place; anything else (a pipe, an empty file) is read.
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapping != MAP_FAILED) {
      mapping_ = mapping;
      mapped_ = size;
    }
  }
  ::close(fd);
  if (mapping_ != nullptr) return {static_cast<const char*>(mapping_), mapped_};
  readFile(path, buffer_);
  return buffer_;
}

}  // namespace features
