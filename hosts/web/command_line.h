// The page host's command line: its options and its help and version texts.
#pragma once

#include <cstdio>
#include <optional>

#include "web_server.h"

namespace quillo::web {

// Reads the folder and the port into `config`. Returns the exit status when
// the program ends here: 0 after the help or version text on `out`, 2 after
// a usage error on `err`; nothing when the pages are to be served.
std::optional<int> parseCommandLine(int argc, char** argv, ServerConfig& config, std::FILE* out, std::FILE* err);

}  // namespace quillo::web
