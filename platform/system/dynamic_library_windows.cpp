#include <windows.h>

#include "dynamic_library.h"
#include "windows_text.h"

namespace quillo::platform {

namespace {
thread_local std::string lastError;
}

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& path) {
  HMODULE handle = LoadLibraryW(wideFromCodePage(path).c_str());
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
