#include "module_path.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace quillo::platform {

std::string modulePathOf(const void* address) {
  if (const char* forced = getenv("QUILLO_MODULE_PATH"); forced && *forced) return forced;
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

std::string folderOf(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace quillo::platform
