// Loading a shared library by path and finding its exports by name.
#pragma once

#include <memory>
#include <string>

namespace quillo::platform {

class DynamicLibrary {
 public:
  // Null when the library cannot be loaded; error() then says why.
  static std::unique_ptr<DynamicLibrary> open(const std::string& path);
  static std::string error();
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  void* symbol(const char* name) const;
  template <typename F>
  F function(const char* name) const {
    return reinterpret_cast<F>(symbol(name));
  }

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace quillo::platform
