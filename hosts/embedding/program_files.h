// Files a host finds relative to its own program file, so that an installed
// tree works under any prefix (and in a staging root); a program run from
// the build tree uses the build's own paths.
#pragma once

#include <string>

namespace quillo::embedding {

// The file at `fromProgramFolder` (relative to the folder of the running
// program) when it exists there, else `buildPath`.
std::string installedOr(const std::string& fromProgramFolder, const std::string& buildPath);

}  // namespace quillo::embedding
