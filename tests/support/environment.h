// Setting and removing environment variables from a test, on either system.
#pragma once

namespace quillo::testing {

void setEnvironment(const char* name, const char* value);
void unsetEnvironment(const char* name);

}  // namespace quillo::testing
