// The whole contents of an input file, without copying them where the
// system can map the file into memory.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace features {

class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // The bytes of the file `path`, valid until the next open or the end of
  // this object: a read-only mapping of a regular file, else read into a
  // buffer kept for the next file. Throws WavError ("cannot open", "read
  // error").
  std::span<const char> open(const std::string& path);

 private:
  void release();

  void* mapping_ = nullptr;
  std::size_t mapped_ = 0;
  std::vector<char> buffer_;
};

}  // namespace features
