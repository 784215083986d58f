#include "plugin_library.h"

namespace fetest {

PluginLibrary::PluginLibrary(const std::string& source, const std::string& fileName) {
  const auto target = folder_.path() / fileName;
  std::filesystem::copy_file(source, target);
  handle_ = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error(dlerror());
}

PluginLibrary::~PluginLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

}  // namespace fetest
