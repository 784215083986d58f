// Test helpers: plug-ins loaded as an engine loads them.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "featfront/plugin_interface.h"
#include "platform/system/dynamic_library.h"
#include "tests/support/temp_folder.h"

namespace fetest {

using quillo::testing::TempFolder;

// A plug-in copied to its own file and loaded, so each object has
// its own module state, as in a freshly started engine.
class PluginLibrary {
 public:
  explicit PluginLibrary(const std::string& source, const std::string& fileName = "plugin.so");
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  template <typename Fn>
  Fn get(const char* name) const {
    void* address = library_->symbol(name);
    if (address == nullptr) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<Fn>(address);
  }
  bool exports(const char* name) const { return library_->symbol(name) != nullptr; }
  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::unique_ptr<quillo::platform::DynamicLibrary> library_;
};

// The four exports of the front end (three for the adapter: warp is null).
struct FrontEnd {
  explicit FrontEnd(const PluginLibrary& library)
      : open(library.get<OpenFeFn>("OpenFE")),
        run(library.get<RunFeFn>("RunFE")),
        close(library.get<CloseFeFn>("CloseFE")),
        warp(library.exports("WarpFE") ? library.get<WarpFeFn>("WarpFE") : nullptr) {}
  OpenFeFn open;
  RunFeFn run;
  CloseFeFn close;
  WarpFeFn warp;
};

}  // namespace fetest
