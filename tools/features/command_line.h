// The feature tool's command line: options, input lists, and the checks made
// before anything is written.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "batch.h"

namespace features {

struct Invocation {
  BatchOptions options;
  std::vector<std::string> files;
};

// Reads the arguments into `invocation`. Returns an exit status when the
// program is done (0 after --help or --version, printed to `out`; 2 after a
// usage error, said on `err`), nothing when the files are to be processed.
std::optional<int> parseCommandLine(int argc, char** argv, Invocation& invocation, std::FILE* out,
                                    std::FILE* err);

// Why the outputs cannot be written as asked: two inputs writing the same
// output, or an output that would replace an input; empty when they can.
std::string outputClash(const std::vector<std::string>& files, const BatchOptions& options);

}  // namespace features
