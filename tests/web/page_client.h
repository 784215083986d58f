// A page's side of the WebSocket, as a test drives it: connect with an
// Origin, send raw texts or calls, read answers, events and frames.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quillo::testing {

class PageClient {
 public:
  // Empty `origin` sends none. Throws boost::system::system_error when the
  // host refuses the page or cannot be reached.
  PageClient(unsigned port, const std::string& origin);

  void sendText(const std::string& text);
  void sendBinary(const std::string& bytes);
  // The next text message that is not an event, keeping events and frames
  // aside. Throws when the socket closes or nothing comes in 60 s.
  nlohmann::json nextAnswer();
  // Sends {"id", "method", "args"} and returns the answer with that id.
  nlohmann::json call(const std::string& method, const nlohmann::json& args = nlohmann::json::array());
  // Reads until `count` events named `name` have arrived in all, or `seconds`
  // pass.
  bool waitForEvent(const std::string& name, int count, int seconds);
  int events(const std::string& name) const;
  size_t frames() const { return frames_.size(); }
  const std::string& lastFrame() const { return frames_.back(); }
  // Reads until the host closes the socket; its close code, or -1 when it did
  // not close.
  int waitForClose(int seconds);

 private:
  // One message; false on timeout. Throws on a closed socket.
  bool readOne(int seconds, nlohmann::json* answer);

  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_{io_};
  std::vector<std::string> eventNames_;
  std::vector<std::string> frames_;
  int nextId_ = 1000;
};

}  // namespace quillo::testing
