// A take as the control records it from a WAV file: the file's samples, then
// digital silence up to the recording's length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillo::scoring::testing {

// The 16-bit mono samples of the WAV file at `path` followed by zero samples
// up to `recordMs` at 16000 Hz; empty when the file cannot be read or is no
// such WAV file.
std::vector<int16_t> recordedTake(const std::string& path, int32_t recordMs);

}  // namespace quillo::scoring::testing
