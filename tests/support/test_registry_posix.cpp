#include "test_registry.h"

#include "environment.h"

namespace quillo::testing {

std::unique_ptr<platform::ComponentRegistry> testComponentRegistry(const std::filesystem::path& folder) {
  const std::string file = (folder / "registry").string();
  setEnvironment("QUILLO_REGISTRY", file.c_str());
  return platform::makeFileRegistry(file);
}

}  // namespace quillo::testing
