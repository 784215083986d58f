// A fresh private folder under the temporary folder for one test, removed
// with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace quillo::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string text() const { return path_.string(); }
  // With a trailing separator ("/", on Windows "\\"), as the control's module folder is.
  std::string slashed() const { return path_.string() + char(std::filesystem::path::preferred_separator); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  // Writes `content` to the file `name` in the folder.
  void write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace quillo::testing
