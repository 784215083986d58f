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

std::string programPath() {
  char resolved[PATH_MAX];
  return realpath("/proc/self/exe", resolved) ? std::string(resolved) : std::string();
}

}  // namespace quillo::platform
