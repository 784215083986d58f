#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "shell.h"

extern char** environ;

namespace quillo::platform {

const char* const kCommandInterpreter = "/bin/sh";

int runCommand(const std::string& command, const char* interpreter) {
  // posix_spawn reports an interpreter that cannot be executed as an error,
  // where system() would return the shell's 127 for it.
  char shellName[] = "sh";
  char option[] = "-c";
  char* argv[] = {shellName, option, const_cast<char*>(command.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, interpreter, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace quillo::platform
