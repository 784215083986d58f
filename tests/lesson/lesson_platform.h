// What the lesson host's tests name differently on each system.
#pragma once

#include <string>

namespace quillo::lesson::testing {

// The system's text for a file that is not there.
std::string noSuchFileText();

// A registry of the test's own for the host to register the control in,
// given a private folder of the test's: on Linux a file in that folder, on
// Windows a key below HKEY_CURRENT_USER.
std::string privateRegistry(const std::string& folder);

}  // namespace quillo::lesson::testing
