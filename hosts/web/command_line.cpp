#include "command_line.h"

#include <getopt.h>

#include <cstdlib>
#include <string>

#include "quillo_version.h"

namespace quillo::web {
namespace {

constexpr char kUsage[] = "usage: quillo-web [FOLDER] [--port N]\n";

void printHelp(std::FILE* out) {
  std::fprintf(out,
               "%s\n"
               "Serves a folder of lesson pages on 127.0.0.1 and gives each page that connects a\n"
               "control of its own over a WebSocket. It prints the address to open, logs refused\n"
               "pages and failures to standard error, and serves until SIGINT or SIGTERM.\n"
               "\n"
               "  FOLDER      the lesson pages to serve (default: the bundled sample lesson)\n"
               "  --port N    listen on port N, 0 to 65535 (default: 0, a free port)\n"
               "  -h, --help  show this text\n"
               "  --version   show the version\n"
               "\n"
               "Exit status: 0 once stopped by a signal, 1 when the server cannot start or fails,\n"
               "2 for a usage error or a folder that does not exist.\n",
               kUsage);
}

// The port of "--port N": a whole number from 0 to 65535 and nothing else.
std::optional<uint16_t> portOf(const char* text) {
  char* end = nullptr;
  const long port = std::strtol(text, &end, 10);
  if (end == text || *end || port < 0 || port > 65535) return std::nullopt;
  return static_cast<uint16_t>(port);
}

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, ServerConfig& config, std::FILE* out, std::FILE* err) {
  enum { kPort = 256, kVersion };
  const option longOptions[] = {{"port", required_argument, nullptr, kPort},
                                {"help", no_argument, nullptr, 'h'},
                                {"version", no_argument, nullptr, kVersion},
                                {nullptr, 0, nullptr, 0}};
  const auto usageError = [&] {
    std::fputs(kUsage, err);
    return 2;
  };
  optind = 1;
  for (int opt; (opt = getopt_long(argc, argv, "h", longOptions, nullptr)) != -1;) {
    switch (opt) {
      case kPort: {
        const auto port = portOf(optarg);
        if (!port) {
          std::fprintf(err, "quillo-web: not a port: %s\n", optarg);
          return usageError();
        }
        config.port = *port;
        break;
      }
      case 'h':
        printHelp(out);
        return 0;
      case kVersion:
        std::fprintf(out, "quillo-web %s\n", QUILLO_VERSION);
        return 0;
      default:
        return usageError();
    }
  }
  if (argc - optind > 1) {
    std::fprintf(err, "quillo-web: one folder at a time\n");
    return usageError();
  }
  if (optind < argc) {
    const std::string folder = argv[optind];
    if (folder.empty()) return usageError();
    config.folder = folder;
  }
  return std::nullopt;
}

}  // namespace quillo::web
