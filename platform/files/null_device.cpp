/*
 * Gives the shared null device constant its value on POSIX.
 */
#include "platform/files/files.h"

namespace quillo::platform {

const char* const kNullDevice = "/dev/null";

}  // namespace quillo::platform
