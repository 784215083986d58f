#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "process_environment.h"

namespace quillo::platform {

// The C runtime's copy is what getenv reads, in this program and in the
// modules sharing its runtime; it passes the change on to the system's.
void setEnvironment(const std::string& name, const std::string& value) { _putenv_s(name.c_str(), value.c_str()); }

bool isTerminal(StandardStream stream) {
  return _isatty(_fileno(stream == StandardStream::output ? stdout : stderr)) != 0;
}

}  // namespace quillo::platform
