#include <windows.h>
#include <mmsystem.h>

#include "system_error.h"

namespace quillo::platform {

SystemError winmmError(std::string operation, unsigned code) {
  char text[MAXERRORLENGTH] = {};
  // The wave calls' texts cover the results every winmm call shares.
  if (waveOutGetErrorTextA(code, text, sizeof text) != MMSYSERR_NOERROR) text[0] = '\0';
  return {std::move(operation), static_cast<int64_t>(code), text};
}

}  // namespace quillo::platform
