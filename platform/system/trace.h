// The control's single trace routine (OutputDebugString's place). Texts are discarded unless
// QUILLO_TRACE=stderr sends them to standard error; never shown to users.
#pragma once

namespace quillo::platform {

[[gnu::format(printf, 1, 2)]] void trace(const char* format, ...);

}  // namespace quillo::platform
