#include "module_path.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <filesystem>

namespace quillo::platform {

std::string modulePathOf(const void* address) {
  if (const char* forced = getenv("QUILLO_MODULE_PATH"); forced && *forced) return forced;
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

std::string programPath() {
  std::error_code ec;
  const auto program = std::filesystem::canonical("/proc/self/exe", ec);
  return ec ? std::string() : program.string();
}

}  // namespace quillo::platform
