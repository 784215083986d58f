/*
 * Gives the C library's own message for ENOENT as a string.
 */
#include <cerrno>
#include <cstring>

#include "lesson_platform.h"

namespace quillo::lesson::testing {

std::string noSuchFileText() { return std::strerror(ENOENT); }

}  // namespace quillo::lesson::testing
