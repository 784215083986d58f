/*
 * Gives the test a registry under a randomly numbered key, and deletes that key with everything
 * below it on destruction.
 */
#include <windows.h>

#include <random>

#include "environment.h"
#include "test_registry.h"

namespace quillo::testing {

TestRegistry::TestRegistry(const std::filesystem::path&)
    : name_("Software\\quillo-test-" + std::to_string(std::random_device()())),
      registry_(platform::makeSystemRegistry(name_)) {
  setEnvironment("QUILLO_REGISTRY", name_.c_str());
}

TestRegistry::~TestRegistry() { RegDeleteTreeA(HKEY_CURRENT_USER, name_.c_str()); }

}  // namespace quillo::testing
