#include "plugin_library.h"

namespace fetest {

PluginLibrary::PluginLibrary(const std::string& source, const std::string& fileName) {
  const auto target = folder_.path() / fileName;
  std::filesystem::copy_file(source, target);
  library_ = quillo::platform::DynamicLibrary::open(target.string());
  if (!library_) throw std::runtime_error(quillo::platform::DynamicLibrary::error());
}

}  // namespace fetest
