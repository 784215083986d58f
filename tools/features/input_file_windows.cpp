#include "input_file.h"
#include "wav_reader.h"

namespace features {

InputFile::~InputFile() = default;

void InputFile::release() {}

std::span<const char> InputFile::open(const std::string& path) {
  readFile(path, buffer_);
  return buffer_;
}

}  // namespace features
