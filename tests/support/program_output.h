// Runs a program of the machine's (espeak-ng, sox) for test data.
#pragma once

#include <string>
#include <vector>

namespace quillo::testing {

// Runs `argv` (no shell, so nothing in it is read as shell syntax) with its
// standard output read into `out`; true when it exits with 0.
bool runProgram(std::vector<std::string> argv, std::vector<char>& out);

}  // namespace quillo::testing
