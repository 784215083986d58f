// The control's download buffer and the two ways of filling it: the body of
// a web address into memory, or into memory and a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace quillo::recordings {

// A name is a web address when its first five characters are exactly "http:".
bool isWebAddress(const std::string& name);

class Downloads {
 public:
  explicit Downloads(platform::HttpOptions options = platform::HttpOptions::fromEnvironment()) : http_(options) {}

  void clear() { buffer_.clear(); }
  // Empties the buffer, then fetches `url` into it. False when the download
  // failed (`error` says why, `cause` holds the HTTP client's record); what
  // arrived before a failure stays.
  bool toMemory(const std::string& url, std::string* error = nullptr, platform::SystemError* cause = nullptr);
  // The same, writing the body also to `path`, which is created or replaced.
  // False as well when the file cannot be created or written.
  bool toMemoryAndFile(const std::string& url, const std::string& path, std::string* error = nullptr);

  const std::vector<uint8_t>& buffer() const { return buffer_; }

 private:
  platform::HttpClient http_;
  std::vector<uint8_t> buffer_;
};

}  // namespace quillo::recordings
