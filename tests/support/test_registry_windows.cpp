#include "test_registry.h"

namespace quillo::testing {

std::unique_ptr<platform::ComponentRegistry> testComponentRegistry(const std::filesystem::path&) {
  return platform::makeComponentRegistry();
}

}  // namespace quillo::testing
