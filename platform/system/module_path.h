// Where the code of this process lives on disk.
#pragma once

#include <string>

namespace quillo::platform {

// The full path of the module (shared library or executable) that contains
// `address`, or "" when it cannot be found. QUILLO_MODULE_PATH, when set,
// stands in for it (a host that installs the module elsewhere than its data).
std::string modulePathOf(const void* address);

// The full path of the running program's own file (the executable, never a
// stand-in), or "" when it cannot be found.
std::string programPath();

// The folder part of `path` with its trailing separator; "" when the path
// has no separator. "/" and "\\" both count.
std::string folderOf(const std::string& path);

}  // namespace quillo::platform
