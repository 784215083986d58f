/*
 * Answers from a test hook that is looked up once, on first use.
 */
#include "file_faults.h"

#include "file_calls.h"

namespace quillo::platform {

int injectedFault(FileStep step) {
  static const file_calls::FaultHook hook = file_calls::faultHook();
  return hook ? hook(static_cast<int>(step)) : 0;
}

}  // namespace quillo::platform
