/*
 * Deletes a key of the current user's registry with everything below it, ignoring failure.
 */
#include <windows.h>

#include "user_key.h"

namespace quillo::platform::testing {

void deleteUserKey(const std::string& path) { RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }

}  // namespace quillo::platform::testing
