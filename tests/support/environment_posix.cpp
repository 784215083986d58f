/*
 * Changes the process environment through POSIX calls; setenv's 1 replaces an existing value.
 */
#include <cstdlib>

#include "environment.h"

namespace quillo::testing {

void setEnvironment(const char* name, const char* value) { setenv(name, value, 1); }
void unsetEnvironment(const char* name) { unsetenv(name); }

}  // namespace quillo::testing
