// The page host's network side: lesson pages over HTTP and each page's
// control over a WebSocket, on one loopback port. Only pages from the
// host's own origin or one in the control's site-lock list get a control.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host_thread.h"

namespace quillo::web {

struct ServerConfig {
  std::string folder;      // the lesson pages
  std::string scriptFile;  // served as "/quillo.js"
  uint16_t port = 0;       // 0: a free port
  HostThread::Log log = nullptr;
};

class WebServer {
 public:
  // Listens on 127.0.0.1; throws when the port cannot be had.
  WebServer(ServerConfig config, HostThread& host);
  ~WebServer();
  uint16_t port() const;
  // Serves until SIGINT or SIGTERM.
  void run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillo::web
