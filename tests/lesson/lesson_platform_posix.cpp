#include <cerrno>
#include <cstring>

#include "lesson_platform.h"

namespace quillo::lesson::testing {

std::string noSuchFileText() { return std::strerror(ENOENT); }

std::string privateRegistry(const std::string& folder) { return folder + "/registry"; }

}  // namespace quillo::lesson::testing
