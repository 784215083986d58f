// A small HTTP/1.1 server on 127.0.0.1 for the download tests: a fixed
// answer per path, each connection answered on a thread of its own, so that
// a client that leaves an answer unread (as Wine's WinINet may leave a
// refused oversized body) does not hold up the next download. It stops when
// destroyed.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace quillo::testing {

struct HttpAnswer {
  int status = 200;
  std::vector<uint8_t> body;
  // A larger Content-Length than the body, to cut the body short; -1 for the
  // true one.
  int64_t declaredLength = -1;
  // Waits this long after the headers before the body (bounded by the server's
  // stop).
  int stallMs = 0;
  // A Location header (for redirects), when not empty.
  std::string location{};
  // Sends the body a byte at a time, this long apart.
  int trickleMs = 0;
  // Ends the connection with a reset after this many body bytes; -1 to send the
  // whole body.
  int64_t resetAfter = -1;
};

class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::map<std::string, HttpAnswer> answers);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }

  // A port on 127.0.0.1 that nothing listens on (bound, then released).
  static int unusedPort();

 private:
  void serve();
  void answer(intptr_t connection);

  std::map<std::string, HttpAnswer> answers_;
  intptr_t listener_ = -1;  // a loopback::Socket
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
  std::vector<std::thread> connections_;  // the serving thread's own
};

}  // namespace quillo::testing
