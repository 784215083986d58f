// The comparison's temporary PCM file "_0.pcm", kept in a folder of its own
// (on POSIX mode 0700) under the system's temporary folder rather than in the shared
// folder itself, so no other user can plant, read or swap it. The folder and
// the file go when the object does.
#pragma once

#include <cstdio>
#include <string>

namespace quillo::scoring {

class PrivateTempFile {
 public:
  static constexpr char kBaseName[] = "_0.pcm";

  // Makes the private folder; path() is "" when it cannot be made.
  PrivateTempFile();
  ~PrivateTempFile();
  PrivateTempFile(const PrivateTempFile&) = delete;
  PrivateTempFile& operator=(const PrivateTempFile&) = delete;

  // The file's path: the private folder followed by "_0.pcm".
  const std::string& path() const { return path_; }
  // Replaces the file with a new, empty one open for binary writing: the old
  // one is removed and the new one created exclusively, never through a
  // link (on POSIX mode 0600). Null when it cannot be created.
  std::FILE* create();

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace quillo::scoring
