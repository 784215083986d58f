#include "environment.h"
#include "test_registry.h"

namespace quillo::testing {

TestRegistry::TestRegistry(const std::filesystem::path& folder)
    : name_((folder / "registry").string()), registry_(platform::makeFileRegistry(name_)) {
  setEnvironment("QUILLO_REGISTRY", name_.c_str());
}

// The file goes with the test's folder.
TestRegistry::~TestRegistry() = default;

}  // namespace quillo::testing
