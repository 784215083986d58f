/*
 * Gives the shared null device constant its value on Windows.
 */
#include "platform/files/files.h"

namespace quillo::platform {

const char* const kNullDevice = "NUL";

}  // namespace quillo::platform
