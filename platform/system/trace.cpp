/*
 * Formats straight to standard error when QUILLO_TRACE is exactly "stderr". The setting is read
 * once, at the first trace, so changing the variable later has no effect.
 */
#include "trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quillo::platform {

namespace {
bool traceToStderr() {
  static const bool enabled = [] {
    const char* setting = std::getenv("QUILLO_TRACE");
    return setting && std::strcmp(setting, "stderr") == 0;
  }();
  return enabled;
}
}  // namespace

void trace(const char* format, ...) {
  if (!traceToStderr()) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

}  // namespace quillo::platform
