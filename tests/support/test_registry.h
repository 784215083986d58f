// The component registry a test registers the control into: the one the
// code under test reads, private to the test and gone with it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/registry/component_registry.h"

namespace quillo::testing {

// On POSIX a registry file in `folder`; on Windows a key of its own below
// HKEY_CURRENT_USER, deleted with this object. QUILLO_REGISTRY names it
// from then on.
class TestRegistry {
 public:
  explicit TestRegistry(const std::filesystem::path& folder);
  ~TestRegistry();
  TestRegistry(const TestRegistry&) = delete;
  TestRegistry& operator=(const TestRegistry&) = delete;

  platform::ComponentRegistry& operator*() { return *registry_; }

 private:
  std::string name_;
  std::unique_ptr<platform::ComponentRegistry> registry_;
};

}  // namespace quillo::testing
