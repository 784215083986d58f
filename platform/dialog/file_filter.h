// The dialog's filter text and default extension, as the save dialogs read them.
#pragma once

#include <string>
#include <vector>

namespace quillo::platform {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

// "desc|pat;pat|desc|pat||" into its pairs; a description without patterns is dropped.
std::vector<FileFilter> parseFileFilter(const std::string& filter);

// `path` with "." + `extension` appended when its file name has no extension
// (and `extension` is not empty).
std::string withDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace quillo::platform
