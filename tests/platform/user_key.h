// Removing a test's private key of the user's registry, for test files that
// cannot include the system's headers beside the COM layer's.
#pragma once

#include <string>

namespace quillo::platform::testing {

void deleteUserKey(const std::string& path);

}  // namespace quillo::platform::testing
