/*
 * Forks a child whose standard output is a pipe, drains that pipe into `out`, and only then waits
 * for the exit status.
 */
#include "program_output.h"

#include <sys/wait.h>
#include <unistd.h>

namespace quillo::testing {

bool runProgram(std::vector<std::string> argv, std::vector<char>& out) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // The parent's write end must go first: read gives 0 only when no process holds that end, so the
  // loop would never finish.
  close(pipeEnds[1]);
  char buffer[65536];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.insert(out.end(), buffer, buffer + n);
  close(pipeEnds[0]);
  int status = 0;
  if (child < 0) return false;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace quillo::testing
