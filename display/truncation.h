// Display geometry takes integers from floating-point values by truncating
// toward zero. Values beyond the 32-bit range (an extreme zoom) saturate
// instead of being undefined; NaN becomes 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace quillo::display {

inline int32_t truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace quillo::display
