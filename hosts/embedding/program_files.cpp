#include "program_files.h"

#include <filesystem>

namespace quillo::embedding {

std::string installedOr(const std::string& fromProgramFolder, const std::string& buildPath) {
  std::error_code ec;
  const auto program = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return buildPath;
  const auto installed = (program.parent_path() / fromProgramFolder).lexically_normal();
  return std::filesystem::exists(installed, ec) ? installed.string() : buildPath;
}

}  // namespace quillo::embedding
