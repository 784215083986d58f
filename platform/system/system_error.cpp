/*
 * Turns a failure record into one readable line, such as "open /tmp/x: No such file or directory
 * (code 2)", or "open /tmp/x: failed" with neither text nor code.
 */
#include "system_error.h"

#include <cstring>

#include "trace.h"

namespace quillo::platform {

std::string SystemError::describe() const {
  std::string line = operation + ": " + (text.empty() ? "failed" : text);
  if (code != 0) line += " (code " + std::to_string(code) + ")";
  return line;
}

SystemError errnoError(std::string operation, int code) {
  return {std::move(operation), code, std::strerror(code)};
}

void traceCause(const SystemError& error) {
  if (error) trace("cause: %s\n", error.describe().c_str());
}

}  // namespace quillo::platform
