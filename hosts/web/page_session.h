// One connected page on the network side: its WebSocket, the order of the
// messages to it, and the limits that keep one page from starving others.
// Everything here runs on the network thread; the control is the host
// thread's.
#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_thread.h"

namespace quillo::web {

// The largest message a page may send; a larger one closes the socket (1009).
inline constexpr size_t kMaxMessageBytes = 64 * 1024;
// Calls a page may have waiting for answers; one more closes the socket (1008).
inline constexpr int kMaxUnanswered = 64;
// Messages waiting for a page that does not read them; one more closes the
// socket.
inline constexpr size_t kMaxQueued = 512;

class PageSession : public std::enable_shared_from_this<PageSession> {
 public:
  PageSession(boost::asio::ip::tcp::socket socket, HostThread& host, uint64_t id);
  ~PageSession();
  // Completes the handshake the page asked for, then creates its control.
  void start(boost::beast::http::request<boost::beast::http::string_body> upgrade);

 private:
  struct Outgoing {
    std::string text;
    bool answer;  // settles one call
  };
  void read();
  void onRead(boost::beast::error_code ec);
  void queue(std::string text, bool answer);
  void queueFrame(std::vector<uint8_t> png);
  void write();
  void closeWith(boost::beast::websocket::close_code code, const char* reason);
  void end();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  HostThread& host_;
  const uint64_t id_;
  std::deque<Outgoing> out_;
  std::optional<std::vector<uint8_t>> frame_;  // only the newest waits
  std::vector<uint8_t> frameInFlight_;
  std::string textInFlight_;
  bool writing_ = false;
  std::optional<boost::beast::websocket::close_reason> closing_;
  bool ended_ = false;
  int unanswered_ = 0;
};

}  // namespace quillo::web
