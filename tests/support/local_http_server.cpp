/*
 * Answers HTTP requests from a fixed map of paths, with stalls, slow bodies and resets where an
 * answer asks for them. The constructor starts a serving thread once the socket listens, and that
 * thread gives each connection a thread of its own. The waiting loops watch stop_, which the
 * destructor sets before it joins, so shutdown need not sit out a long stall.
 */
#include "local_http_server.h"

#include <algorithm>
#include <chrono>

#include "loopback_socket.h"

namespace quillo::testing {

namespace {

const char* reason(int status) { return status == 200 ? "OK" : status == 404 ? "Not Found" : "Status"; }

}  // namespace

LocalHttpServer::LocalHttpServer(std::map<std::string, HttpAnswer> answers) : answers_(std::move(answers)) {
  listener_ = loopback::bound(port_);
  if (listener_ != loopback::kNoSocket && loopback::listenOn(listener_)) thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  // Closed only after the join, since the serving thread polls this socket until it ends.
  if (listener_ != loopback::kNoSocket) loopback::close(listener_);
}

int LocalHttpServer::unusedPort() {
  int port = 0;
  const loopback::Socket s = loopback::bound(port);
  if (s != loopback::kNoSocket) loopback::close(s);
  return port;
}

void LocalHttpServer::serve() {
  while (!stop_) {
    // The short wait lets the loop see stop_ even when no client comes.
    if (!loopback::readable(listener_, 50)) continue;
    const loopback::Socket connection = loopback::accept(listener_);
    if (connection == loopback::kNoSocket) continue;
    connections_.emplace_back([this, connection] {
      answer(connection);
      loopback::close(connection);
    });
  }
  // Joined here, so the destructor's one join covers the connection threads too, and answers_
  // outlives them.
  for (std::thread& t : connections_) t.join();
}

void LocalHttpServer::answer(intptr_t connection) {
  std::string request;
  char chunk[1024];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stop_) {
    if (!loopback::readable(connection, 50)) continue;
    const long got = loopback::receive(connection, chunk, sizeof chunk);
    if (got <= 0) return;
    request.append(chunk, size_t(got));
  }
  // Counted before the answer goes out, so a client that has its answer is already in the count.
  ++requests_;
  // In "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, giving "/a".
  const size_t pathStart = request.find(' ') + 1;
  const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  const auto found = answers_.find(path);
  const HttpAnswer a = found != answers_.end() ? found->second : HttpAnswer{404, {}};
  const int64_t length = a.declaredLength >= 0 ? a.declaredLength : int64_t(a.body.size());
  const std::string head = "HTTP/1.1 " + std::to_string(a.status) + " " + reason(a.status) +
                           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) +
                           (a.location.empty() ? "" : "\r\nLocation: " + a.location) + "\r\nConnection: close\r\n\r\n";
  loopback::sendAll(connection, head.data(), head.size());
  const auto stallUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(a.stallMs);
  while (std::chrono::steady_clock::now() < stallUntil && !stop_)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A resetAfter beyond the body sends all of it: 10 with a 4-byte body sends 4.
  const size_t sent = a.resetAfter >= 0 ? std::min(a.body.size(), size_t(a.resetAfter)) : a.body.size();
  if (a.trickleMs > 0) {
    for (size_t i = 0; i < sent && !stop_ && loopback::sendAll(connection, &a.body[i], 1); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(a.trickleMs));
  } else {
    loopback::sendAll(connection, a.body.data(), sent);
  }
  if (a.resetAfter >= 0) loopback::resetOnClose(connection);  // closing now sends a reset
}

}  // namespace quillo::testing
