/*
 * Plays a page over a WebSocket, blocking the test while its own io_context runs. All reading goes
 * through readOne, which sorts a message into frames, event names or an answer for the caller.
 * Because events are stored whoever is reading, one that arrives during a call still counts in a
 * later waitForEvent.
 */
#include "page_client.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/websocket.hpp>
#include <stdexcept>

namespace quillo::testing {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

PageClient::PageClient(unsigned port, const std::string& origin) {
  beast::get_lowest_layer(ws_).connect(
      tcp::endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
  // The decorator edits the upgrade request, so it has to be in place before the handshake.
  ws_.set_option(websocket::stream_base::decorator([origin](websocket::request_type& r) {
    if (!origin.empty()) r.set(beast::http::field::origin, origin);
  }));
  ws_.read_message_max(16 * 1024 * 1024);
  ws_.handshake("127.0.0.1:" + std::to_string(port), "/");
}

void PageClient::sendText(const std::string& text) {
  ws_.text(true);
  ws_.write(net::buffer(text));
}

void PageClient::sendBinary(const std::string& bytes) {
  ws_.binary(true);
  ws_.write(net::buffer(bytes));
}

bool PageClient::readOne(int seconds, nlohmann::json* answer) {
  beast::flat_buffer buffer;
  bool done = false, timedOut = false;
  beast::error_code error;
  ws_.async_read(buffer, [&](beast::error_code ec, size_t) {
    done = true;
    error = ec;
  });
  // A context that has run out of work stays stopped, and without the restart a second read would
  // return at once.
  io_.restart();
  io_.run_for(std::chrono::seconds(seconds));
  if (!done) {
    timedOut = true;
    // The pending handler refers to this function's locals, so after the cancel the context runs
    // until the handler has finished.
    beast::get_lowest_layer(ws_).cancel();
    io_.restart();
    io_.run();
  }
  // Comes before the error check, since a cancelled read also ends with an error and a timeout
  // must not throw.
  if (timedOut) return false;
  if (error) throw beast::system_error(error);
  std::string text = beast::buffers_to_string(buffer.data());
  if (!ws_.got_text()) {
    frames_.push_back(std::move(text));
    return true;
  }
  auto message = nlohmann::json::parse(text);
  if (message.contains("event"))
    eventNames_.push_back(message["event"].get<std::string>());
  else if (answer)
    *answer = std::move(message);
  return true;
}

nlohmann::json PageClient::nextAnswer() {
  for (;;) {
    nlohmann::json answer;
    if (!readOne(60, &answer)) throw std::runtime_error("no answer in 60 s");
    // Still null after an event or a binary frame, in which case the wait begins again with a full
    // 60 s.
    if (!answer.is_null()) return answer;
  }
}

nlohmann::json PageClient::call(const std::string& method, const nlohmann::json& args) {
  const int id = ++nextId_;
  sendText(nlohmann::json{{"id", id}, {"method", method}, {"args", args}}.dump());
  for (;;) {
    nlohmann::json answer = nextAnswer();
    // Answers with another id, or with none, are dropped.
    if (answer.value("id", nlohmann::json()) == id) return answer;
  }
}

int PageClient::events(const std::string& name) const {
  return static_cast<int>(std::count(eventNames_.begin(), eventNames_.end(), name));
}

// The count is taken since the connection was made: with one such event already stored, asking for
// 1 returns without reading. Answers that arrive during the wait are discarded.
bool PageClient::waitForEvent(const std::string& name, int count, int seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (events(name) < count) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0 || !readOne(static_cast<int>(left), nullptr)) return false;
  }
  return true;
}

int PageClient::waitForClose(int seconds) {
  try {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::seconds>(end - std::chrono::steady_clock::now()).count();
      if (left <= 0 || !readOne(static_cast<int>(left), nullptr)) return -1;
    }
  } catch (const beast::system_error&) {
    // The exception is the expected way out: a read on a closed socket throws, and the stream then
    // holds the close code the host sent.
    return ws_.reason().code;
  }
}

}  // namespace quillo::testing
