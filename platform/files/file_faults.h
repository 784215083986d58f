// Fault injection for tests. A test program that defines (and exports)
//   extern "C" int quillo_file_fault(int step);
// is asked before each system call of a ReplacementFile, with the step as
// an int of FileStep; a non-zero answer is taken as that call's errno.
// Without the function (every program but such tests) nothing is asked.
#pragma once

#include "replacement_file.h"

namespace quillo::platform {

// The errno to fail `step` with, or 0 to make the call.
int injectedFault(FileStep step);

}  // namespace quillo::platform
