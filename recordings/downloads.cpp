#include "downloads.h"

#include <cstdio>
#include <memory>

#include "take_file_writer.h"

namespace quillo::recordings {

bool isWebAddress(const std::string& name) { return name.compare(0, 5, "http:") == 0; }

bool Downloads::toMemory(const std::string& url, std::string* error) {
  buffer_.clear();
  return http_.get(
      url,
      [&](const char* data, size_t size) {
        buffer_.insert(buffer_.end(), data, data + size);
        return true;
      },
      error);
}

bool Downloads::toMemoryAndFile(const std::string& url, const std::string& path, std::string* error) {
  buffer_.clear();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot create " + path;
    return false;
  }
  const bool fetched = http_.get(
      url,
      [&](const char* data, size_t size) {
        buffer_.insert(buffer_.end(), data, data + size);
        return std::fwrite(data, 1, size, file) == size;
      },
      error);
  const bool closed = closeWritten(file);
  if (fetched && !closed && error) *error = "cannot write " + path;
  return fetched && closed;
}

}  // namespace quillo::recordings
