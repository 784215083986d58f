// The control's single trace routine (OutputDebugString's place). QUILLO_TRACE=stderr sends
// the texts to standard error; on Windows they also go to OutputDebugString while a debugger
// is attached. Otherwise they are discarded; never shown to users.
#pragma once

namespace quillo::platform {

[[gnu::format(printf, 1, 2)]] void trace(const char* format, ...);

}  // namespace quillo::platform
