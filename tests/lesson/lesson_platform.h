// What the lesson host's tests name differently on each system.
#pragma once

#include <string>

namespace quillo::lesson::testing {

// The system's text for a file that is not there.
std::string noSuchFileText();

}  // namespace quillo::lesson::testing
