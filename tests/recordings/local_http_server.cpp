/*
 * Serves prepared HTTP answers on a loopback port from one background thread. The constructor
 * binds the port and starts the thread, which takes one connection at a time, looks up the
 * requested path, answers and closes. An answer may declare a false length, stall, trickle or end
 * in a reset. The destructor sets stop_, which the waiting loops check, and joins the thread
 * before closing the listener that thread uses.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace quillo::testing {

namespace {

// The port in the address stays 0, so the system picks a free one, which getsockname then reads
// back. On failure the result is -1 and `port` is left unchanged.
int boundSocket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// False when the client has gone.
bool sendAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL turns a vanished client into an error result instead of a SIGPIPE that would
    // end the test program. One call may take only part of the data, hence the loop.
    const ssize_t sent = send(fd, p, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    p += sent;
    size -= size_t(sent);
  }
  return true;
}

const char* reason(int status) { return status == 200 ? "OK" : status == 404 ? "Not Found" : "Status"; }

}  // namespace

LocalHttpServer::LocalHttpServer(std::map<std::string, HttpAnswer> answers) : answers_(std::move(answers)) {
  listener_ = boundSocket(port_);
  // If binding or listening fails, no thread starts, which is why the destructor asks joinable
  // first.
  if (listener_ >= 0 && listen(listener_, 8) == 0) thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

// The socket is bound but never listens, and is closed again, so a connection to the port is
// normally refused. The result is 0 if binding failed.
int LocalHttpServer::unusedPort() {
  int port = 0;
  const int fd = boundSocket(port);
  if (fd >= 0) close(fd);
  return port;
}

void LocalHttpServer::serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The 50 ms limit lets the loop notice stop_ even when no client comes.
    if (poll(&p, 1, 50) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    answer(connection);
    close(connection);
  }
}

void LocalHttpServer::answer(int connection) {
  std::string request;
  char chunk[1024];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The request head may arrive in several pieces; the blank line marks its end.
  while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stop_) {
    pollfd p{connection, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) return;
    request.append(chunk, size_t(got));
  }
  ++requests_;
  // For "GET /a.wav HTTP/1.1" the path starts at 4 and the next space is at 10, which gives the
  // six characters "/a.wav".
  const size_t pathStart = request.find(' ') + 1;
  const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  const auto found = answers_.find(path);
  const HttpAnswer a = found != answers_.end() ? found->second : HttpAnswer{404, {}};
  // A declared length of 0 or more is sent as it is, even if the body differs; a negative one
  // means the body's real size.
  const int64_t length = a.declaredLength >= 0 ? a.declaredLength : int64_t(a.body.size());
  const std::string head = "HTTP/1.1 " + std::to_string(a.status) + " " + reason(a.status) +
                           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) +
                           (a.location.empty() ? "" : "\r\nLocation: " + a.location) + "\r\nConnection: close\r\n\r\n";
  sendAll(connection, head.data(), head.size());
  const auto stallUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(a.stallMs);
  while (std::chrono::steady_clock::now() < stallUntil && !stop_)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const size_t sent = a.resetAfter >= 0 ? std::min(a.body.size(), size_t(a.resetAfter)) : a.body.size();
  if (a.trickleMs > 0) {
    for (size_t i = 0; i < sent && !stop_ && sendAll(connection, &a.body[i], 1); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(a.trickleMs));
  } else {
    sendAll(connection, a.body.data(), sent);
  }
  if (a.resetAfter >= 0) {
    const linger abort{1, 0};  // closing now sends a reset
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
}

}  // namespace quillo::testing
