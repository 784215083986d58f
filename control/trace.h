// The control's single trace routine. Texts are discarded unless
// QUILLO_TRACE=stderr sends them to standard error; never shown to users.
#pragma once

namespace quillo::control {

[[gnu::format(printf, 1, 2)]] void trace(const char* format, ...);

}  // namespace quillo::control
