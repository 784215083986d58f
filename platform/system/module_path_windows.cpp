#include <windows.h>

#include <cstdlib>

#include "module_path.h"
#include "windows_text.h"

namespace quillo::platform {

namespace {

// The file of `module`; the program's own for null.
std::string fileNameOf(HMODULE module) {
  // Long paths: grow the buffer until the name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return codePageFromWide(path);
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string modulePathOf(const void* address) {
  if (const char* forced = std::getenv("QUILLO_MODULE_PATH"); forced && *forced) return forced;
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module))
    return {};
  return fileNameOf(module);
}

std::string programPath() { return fileNameOf(nullptr); }

}  // namespace quillo::platform
