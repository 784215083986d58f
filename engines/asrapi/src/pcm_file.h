// The reference as the control prepares it: a file of raw 16-bit samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace asrapi {

// The samples of `path` (little-endian 16-bit), or empty when the file is
// missing, empty, or not a whole number of samples.
std::optional<std::vector<int16_t>> readPcm16(const std::string& path);

}  // namespace asrapi
