// Runs a program under test as a child process and catches what it says.
#pragma once

#include <string>
#include <vector>

namespace quillo::testing {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `args` in `folder`, standard input from the file
// `input` there (empty: /dev/null), its output streams caught in files in
// the folder that are removed afterwards.
ProgramRun runInFolder(const std::string& program, std::vector<std::string> args, const std::string& folder,
                       const std::string& input);

}  // namespace quillo::testing
