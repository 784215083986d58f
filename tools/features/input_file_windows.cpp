#include <windows.h>

#include "input_file.h"
#include "wav_reader.h"

namespace features {

InputFile::~InputFile() { release(); }

void InputFile::release() {
  if (mapping_ != nullptr) UnmapViewOfFile(mapping_);
  mapping_ = nullptr;
  mapped_ = 0;
}

std::span<const char> InputFile::open(const std::string& path) {
  release();
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw WavError(path + ": cannot open");
  // A file on disk is mapped, so that its samples are read in place; anything
  // else (a pipe, an empty file) is read. The view keeps the file open.
  LARGE_INTEGER size{};
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    if (const HANDLE section = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr)) {
      mapping_ = MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0);
      if (mapping_ != nullptr) mapped_ = static_cast<std::size_t>(size.QuadPart);
      CloseHandle(section);
    }
  }
  CloseHandle(file);
  if (mapping_ != nullptr) return {static_cast<const char*>(mapping_), mapped_};
  readFile(path, buffer_);
  return buffer_;
}

}  // namespace features
