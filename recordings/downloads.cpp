#include "downloads.h"

#include "platform/files/replacement_file.h"

namespace quillo::recordings {

bool isWebAddress(const std::string& name) { return name.compare(0, 5, "http:") == 0; }

bool Downloads::toMemory(const std::string& url, std::string* error, platform::SystemError* cause) {
  buffer_.clear();
  return http_.get(
      url,
      [&](const char* data, size_t size) {
        buffer_.insert(buffer_.end(), data, data + size);
        return true;
      },
      error, cause);
}

bool Downloads::toMemoryAndFile(const std::string& url, const std::string& path, std::string* error) {
  buffer_.clear();
  auto file = platform::ReplacementFile::open(path, error);
  if (!file) return false;
  const bool fetched = http_.get(
      url,
      [&](const char* data, size_t size) {
        buffer_.insert(buffer_.end(), data, data + size);
        return file->write(data, size);
      },
      error);
  // What arrived is kept even when the download broke off.
  const bool kept = file->commit();
  if (fetched && !kept && error) *error = file->error();
  return fetched && kept;
}

}  // namespace quillo::recordings
