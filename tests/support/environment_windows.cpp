#include <cstdlib>

#include "environment.h"

namespace quillo::testing {

// The C runtime's copy, which getenv reads. An empty value removes the
// variable there, so "" cannot be set apart from unset.
void setEnvironment(const char* name, const char* value) { _putenv_s(name, value); }
void unsetEnvironment(const char* name) { _putenv_s(name, ""); }

}  // namespace quillo::testing
