#include <windows.h>

#include "dynamic_library.h"
#include "windows_text.h"

namespace quillo::platform {

namespace {
thread_local std::string lastError;
}

// A library named by a full path finds the libraries it imports in its own
// folder first, as the object runtime loads an in-process server (the
// control module imports the engines lying beside it).
std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& path) {
  const std::wstring wide = wideFromCodePage(path);
  const bool full = wide.size() > 2 && wide[1] == L':' && (wide[2] == L'\\' || wide[2] == L'/');
  HMODULE handle = LoadLibraryExW(wide.c_str(), nullptr, full ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
  if (!handle) {
    lastError = "cannot load " + path + ": " + systemErrorText(GetLastError());
    return nullptr;
  }
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

std::string DynamicLibrary::error() { return lastError; }

DynamicLibrary::~DynamicLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* DynamicLibrary::symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace quillo::platform
