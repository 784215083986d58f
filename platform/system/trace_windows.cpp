// On Windows the trace goes to OutputDebugString, where a debugger sees it,
// and also to standard error when QUILLO_TRACE=stderr.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "trace.h"

namespace quillo::platform {

void trace(const char* format, ...) {
  static const bool toStderr = [] {
    const char* setting = std::getenv("QUILLO_TRACE");
    return setting && std::strcmp(setting, "stderr") == 0;
  }();
  if (!toStderr && !IsDebuggerPresent()) return;
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  OutputDebugStringA(text.data());
  if (toStderr) std::fputs(text.data(), stderr);
}

}  // namespace quillo::platform
