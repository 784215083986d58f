// The page host: serves a folder of lesson pages on loopback and gives each
// page that connects a control of its own over a WebSocket, driven by method
// name through the control's dispatch interface on the host's thread.
//
//   quillo-web [FOLDER] [--port N]
//   quillo-web -h | --help | --version
//
// With no folder it serves the bundled sample lesson. It prints the address
// to open, and logs refused pages and failures to standard error.
#include <cstdio>
#include <filesystem>
#include <string>

#include "command_line.h"
#include "host_thread.h"
#include "hosts/embedding/program_files.h"
#include "web_server.h"

#if !defined(QUILLO_SAMPLE_PAGES) || !defined(QUILLO_INSTALLED_SAMPLE_PAGES)
#error "QUILLO_SAMPLE_PAGES and QUILLO_INSTALLED_SAMPLE_PAGES name the sample lesson's folder in the source and installed trees"
#endif
#if !defined(QUILLO_MODULE_FILE) || !defined(QUILLO_INSTALLED_MODULE_FILE)
#error "QUILLO_MODULE_FILE and QUILLO_INSTALLED_MODULE_FILE name the control module in the build and installed trees"
#endif
#if !defined(QUILLO_WEB_SCRIPT) || !defined(QUILLO_INSTALLED_WEB_SCRIPT)
#error "QUILLO_WEB_SCRIPT and QUILLO_INSTALLED_WEB_SCRIPT name quillo.js in the source and installed trees"
#endif

namespace {

void log(const std::string& message) {
  std::fprintf(stderr, "quillo-web: %s\n", message.c_str());
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillo::web;
  ServerConfig config;
  using quillo::embedding::installedOr;
  config.scriptFile = installedOr(QUILLO_INSTALLED_WEB_SCRIPT, QUILLO_WEB_SCRIPT);
  config.log = log;
  if (const auto status = parseCommandLine(argc, argv, config, stdout, stderr)) return *status;
  if (config.folder.empty()) config.folder = installedOr(QUILLO_INSTALLED_SAMPLE_PAGES, QUILLO_SAMPLE_PAGES);
  std::error_code ec;
  if (!std::filesystem::is_directory(config.folder, ec)) {
    log("no folder " + config.folder);
    return 2;
  }
  try {
    HostThread host(installedOr(QUILLO_INSTALLED_MODULE_FILE, QUILLO_MODULE_FILE), log);
    WebServer server(config, host);
    std::printf("quillo-web: serving %s at http://127.0.0.1:%u/\n", config.folder.c_str(), server.port());
    std::fflush(stdout);
    server.run();
    host.stop();
  } catch (const std::exception& e) {
    log(e.what());
    return 1;
  }
  return 0;
}
