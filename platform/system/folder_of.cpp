#include "module_path.h"

namespace quillo::platform {

std::string folderOf(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace quillo::platform
