#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "shell.h"

extern char** environ;

namespace quillo::platform {

const char* const kCommandInterpreter = "/bin/sh";

int runCommand(const std::string& command, const char* interpreter, SystemError* error) {
  // posix_spawn reports an interpreter that cannot be executed as an error,
  // where system() would return the shell's 127 for it.
  char shellName[] = "sh";
  char option[] = "-c";
  char* argv[] = {shellName, option, const_cast<char*>(command.c_str()), nullptr};
  pid_t child = 0;
  if (const int code = posix_spawn(&child, interpreter, nullptr, nullptr, argv, environ); code != 0) {
    if (error) *error = errnoError(std::string("posix_spawn ") + interpreter, code);
    return -1;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (const int code = errno; code != EINTR) {
      if (error) *error = errnoError("waitpid", code);
      return -1;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace quillo::platform
