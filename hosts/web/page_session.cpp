#include "page_session.h"

#include <algorithm>

#include "protocol.h"

namespace quillo::web {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;

PageSession::PageSession(net::ip::tcp::socket socket, HostThread& host, uint64_t id)
    : ws_(std::move(socket)), host_(host), id_(id) {}

PageSession::~PageSession() { end(); }

void PageSession::start(beast::http::request<beast::http::string_body> upgrade) {
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.read_message_max(kMaxMessageBytes);
  ws_.async_accept(upgrade, [self = shared_from_this()](beast::error_code ec) {
    if (ec) return;
    // Everything for the page comes back through the network thread, and
    // only while the session lives.
    const std::weak_ptr<PageSession> weak = self;
    auto executor = self->ws_.get_executor();
    PageOutlet outlet{[weak, executor](std::string text) {
                        net::post(executor, [weak, text = std::move(text)]() mutable {
                          if (auto s = weak.lock()) s->queue(std::move(text), false);
                        });
                      },
                      [weak, executor](std::vector<uint8_t> png) {
                        net::post(executor, [weak, png = std::move(png)]() mutable {
                          if (auto s = weak.lock()) s->queueFrame(std::move(png));
                        });
                      }};
    self->host_.openPage(self->id_, std::move(outlet), [weak, executor](std::string) {
      net::post(executor, [weak] {
        if (auto s = weak.lock()) {
          s->queue(errorAnswer(nullptr, kNoControl), false);
          s->closeWith(websocket::close_code::internal_error, "no control");
        }
      });
    });
    self->read();
  });
}

void PageSession::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
}

void PageSession::onRead(beast::error_code ec) {
  if (ec) {  // closed, failed, or a frame over the limit (the stream has closed
             // it with 1009)
    end();
    return;
  }
  std::string message = beast::buffers_to_string(buffer_.data());
  buffer_.consume(buffer_.size());
  if (closing_) return;
  if (!ws_.got_text()) {
    queue(errorAnswer(nullptr, kNotText), false);
  } else if (++unanswered_ > kMaxUnanswered) {
    closeWith(websocket::close_code::policy_error, "too many calls waiting");
    return;
  } else {
    const std::weak_ptr<PageSession> weak = shared_from_this();
    auto executor = ws_.get_executor();
    host_.callPage(id_, std::move(message), [weak, executor](std::string answer) {
      net::post(executor, [weak, answer = std::move(answer)]() mutable {
        if (auto s = weak.lock()) s->queue(std::move(answer), true);
      });
    });
  }
  read();
}

void PageSession::queue(std::string text, bool answer) {
  if (closing_) return;
  if (out_.size() >= kMaxQueued) {
    closeWith(websocket::close_code::policy_error, "messages not read");
    return;
  }
  out_.push_back({std::move(text), answer});
  write();
}

void PageSession::queueFrame(std::vector<uint8_t> png) {
  if (closing_) return;
  frame_ = std::move(png);
  write();
}

void PageSession::write() {
  if (writing_) return;
  auto done = [self = shared_from_this()](beast::error_code ec, size_t) {
    self->writing_ = false;
    if (ec) {
      self->end();
      return;
    }
    self->write();
  };
  if (!out_.empty()) {
    writing_ = true;
    if (out_.front().answer) --unanswered_;
    textInFlight_ = std::move(out_.front().text);
    out_.pop_front();
    ws_.text(true);
    ws_.async_write(net::buffer(textInFlight_), std::move(done));
  } else if (frame_) {
    writing_ = true;
    frameInFlight_ = std::move(*frame_);
    frame_.reset();
    ws_.binary(true);
    ws_.async_write(net::buffer(frameInFlight_), std::move(done));
  } else if (closing_ && ws_.is_open()) {
    writing_ = true;
    ws_.async_close(*closing_, [self = shared_from_this()](beast::error_code) {
      self->writing_ = false;
      self->end();
    });
  }
}

void PageSession::closeWith(websocket::close_code code, const char* reason) {
  if (closing_) return;
  closing_ = websocket::close_reason(code, reason);
  out_.erase(std::remove_if(out_.begin(), out_.end(), [](const Outgoing& o) { return o.answer; }), out_.end());
  frame_.reset();
  write();
}

void PageSession::end() {
  if (ended_) return;
  ended_ = true;
  host_.closePage(id_);
}

}  // namespace quillo::web
