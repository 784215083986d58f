/*
 * Indexes 0, 2, 4 are kept, so an odd count rounds up: 5 samples give 3.
 */
#include "take_decimation.h"

namespace quillo::scoring {

std::vector<int16_t> everySecondSample(const std::vector<int16_t>& samples) {
  std::vector<int16_t> halved;
  halved.reserve((samples.size() + 1) / 2);
  for (size_t i = 0; i < samples.size(); i += 2) halved.push_back(samples[i]);
  return halved;
}

}  // namespace quillo::scoring
