// The component registry a test registers the control into: the one the
// code under test reads.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/registry/component_registry.h"

namespace quillo::testing {

// On POSIX a registry file of the test's own in `folder`, which
// QUILLO_REGISTRY names from then on; on Windows the system's classes root
// (tests that write it take turns, and unregister what they registered).
std::unique_ptr<platform::ComponentRegistry> testComponentRegistry(const std::filesystem::path& folder);

}  // namespace quillo::testing
