#include "file_faults.h"

#include <dlfcn.h>

namespace quillo::platform {

int injectedFault(FileStep step) {
  using Hook = int (*)(int);
  // Looked up in the whole process, so a library of its own (the encoder)
  // answers to the same hook as the control.
  static const Hook hook = reinterpret_cast<Hook>(dlsym(RTLD_DEFAULT, "quillo_file_fault"));
  return hook ? hook(static_cast<int>(step)) : 0;
}

}  // namespace quillo::platform
