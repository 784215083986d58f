/*
 * Environment writes go through setenv, whose last argument 1 replaces an existing value; terminal
 * checks ask isatty about the descriptor.
 */
#include "process_environment.h"

#include <unistd.h>

#include <cstdlib>

namespace quillo::platform {

void setEnvironment(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }

bool isTerminal(StandardStream stream) {
  return isatty(stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO) != 0;
}

}  // namespace quillo::platform
