/*
 * Runs a program with its standard streams on files, waits for it to end and reads the files back,
 * so neither output stream can fill a pipe and stall the child.
 */
#include "program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quillo::testing {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ProgramRun runInFolder(const std::string& program, std::vector<std::string> args, const std::string& folder,
                       const std::string& input) {
  const std::string in = input.empty() ? "/dev/null" : folder + "/" + input;
  const std::string out = folder + "/.stdout";
  const std::string err = folder + "/.stderr";
  const pid_t child = fork();
  if (child == 0) {
    const int fdIn = open(in.c_str(), O_RDONLY);
    const int fdOut = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The change of folder comes after the opens, so a relative `folder` resolves from the
    // parent's directory, but a relative `program` resolves from `folder`. A failure here reaches
    // the caller as status 126, and a failed execv as 127.
    if (fdIn < 0 || fdOut < 0 || fdErr < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(fdIn, STDIN_FILENO);
    dup2(fdOut, STDOUT_FILENO);
    dup2(fdErr, STDERR_FILENO);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  // A failed fork or a child ended by a signal leaves the status at -1.
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = contents(out);
  run.err = contents(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

}  // namespace quillo::testing
