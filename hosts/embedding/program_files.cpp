/*
 * Chooses an installed file over the build's own when it exists beside the running program.
 */
#include "program_files.h"

#include <filesystem>

#include "platform/system/module_path.h"

namespace quillo::embedding {

std::string installedOr(const std::string& fromProgramFolder, const std::string& buildPath) {
  const std::string program = platform::programPath();
  if (program.empty()) return buildPath;
  std::error_code ec;
  // For example, /opt/bin/host with ../share/a.json gives /opt/share/a.json.
  const auto installed = (std::filesystem::path(program).parent_path() / fromProgramFolder).lexically_normal();
  return std::filesystem::exists(installed, ec) ? installed.string() : buildPath;
}

}  // namespace quillo::embedding
