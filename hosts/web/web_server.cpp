/*
 * Serves files over HTTP and hands admitted WebSocket upgrades to PageSession, all on one
 * io_context run by the thread that calls WebServer::run(). Impl accepts a socket and starts an
 * HttpSession, which goes from read() through onRead(), respond() and send() back to read() for as
 * long as the connection is kept alive. An upgrade request leaves that loop: once its origin
 * passes, the socket moves to a PageSession. Sessions refer to Impl's Shared without owning it, so
 * it must outlive their work.
 */
#include "web_server.h"

#include <atomic>
#include <boost/asio/signal_set.hpp>
#include <fstream>
#include <sstream>

#include "page_session.h"
#include "site_lock.h"
#include "static_files.h"

namespace quillo::web {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Applied to the header and to the body separately.
constexpr size_t kMaxRequestBytes = 16 * 1024;

struct Shared {
  ServerConfig config;
  HostThread& host;
  uint16_t port = 0;
  std::atomic<uint64_t> nextPage{1};

  // A browser treats the two host names as different origins, so both are listed. They carry the
  // bound port, so port must be set before the first upgrade is checked.
  std::vector<std::string> ownOrigins() const {
    const std::string p = std::to_string(port);
    return {"http://127.0.0.1:" + p, "http://localhost:" + p};
  }
  void log(const std::string& message) const {
    if (config.log) config.log(message);
  }
};

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file inserts nothing and sets bytes' fail bit, but str() still gives an empty text,
  // so the file counts as read.
  bytes << in.rdbuf();
  return bytes.str();
}

// One connection, handling one request at a time. No one else owns it: each pending read or write
// holds a shared_ptr to it, and it ends when a handler returns without starting another operation.
// It must therefore be created by make_shared.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, Shared& shared) : stream_(std::move(socket)), shared_(shared) {}

  void read() {
    // A parser takes only one message, so each request gets a new one; buffer_ stays, since it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(kMaxRequestBytes);
    parser_->body_limit(kMaxRequestBytes);
    stream_.expires_after(std::chrono::seconds(30));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
  }

 private:
  void onRead(beast::error_code ec) {
    if (ec) {
      // Reuses ec so that a failed shutdown is ignored rather than thrown. No new operation
      // starts, so the session ends here.
      stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
      return;
    }
    http::request<http::string_body> request = parser_->release();
    if (websocket::is_upgrade(request)) return upgrade(std::move(request));
    respond(request);
  }

  void upgrade(http::request<http::string_body> request) {
    const std::string origin(request[http::field::origin]);
    // The site lock is read anew for each upgrade, so a changed list applies from the next
    // connection on.
    const OriginCheck check = checkOrigin(origin, shared_.ownOrigins(), readSiteLock());
    if (!check.allowed) {
      shared_.log("refused a page's connection: " + check.reason);
      send(reply(request, http::status::forbidden, "text/plain; charset=utf-8", "Forbidden: " + check.reason + "\n"),
           false);
      return;
    }
    // Lifts the 30-second limit set in read() before the socket changes hands; this session ends
    // when the function returns.
    stream_.expires_never();
    std::make_shared<PageSession>(stream_.release_socket(), shared_.host, shared_.nextPage++)
        ->start(std::move(request));
  }

  static http::response<http::string_body> reply(const http::request<http::string_body>& request, http::status status,
                                                 std::string_view type, std::string body) {
    http::response<http::string_body> r{status, request.version()};
    r.set(http::field::content_type, beast::string_view(type.data(), type.size()));
    r.set(http::field::cache_control, "no-store");
    r.set("X-Content-Type-Options", "nosniff");
    r.keep_alive(request.keep_alive());
    r.body() = std::move(body);
    // Sets Content-Length from the body, so the body must be in place first.
    r.prepare_payload();
    return r;
  }

  void respond(const http::request<http::string_body>& request) {
    if (request.method() != http::verb::get && request.method() != http::verb::head)
      return send(reply(request, http::status::method_not_allowed, "text/plain", "GET only\n"), request.keep_alive());
    const std::string_view target(request.target().data(), request.target().size());
    const bool script = target.substr(0, target.find('?')) == "/quillo.js";
    // The script comes from its own configured path and skips resolveTarget(), so it may lie
    // outside the folder. A query is ignored here: "/quillo.js?v=2" matches too.
    const auto path =
        script ? std::optional<std::string>(shared_.config.scriptFile) : resolveTarget(shared_.config.folder, target);
    auto body = path ? readFile(*path) : std::nullopt;
    if (!body) return send(reply(request, http::status::not_found, "text/plain", "Not found\n"), request.keep_alive());
    auto r = reply(request, http::status::ok, contentTypeOf(*path), std::move(*body));
    if (request.method() == http::verb::head) {
      r.body().clear();
      r.content_length(r.payload_size());
    }
    send(std::move(r), request.keep_alive());
  }

  void send(http::response<http::string_body> response, bool keepAlive) {
    // The write refers to the response until it completes, so the handler keeps it alive.
    auto held = std::make_shared<http::response<http::string_body>>(std::move(response));
    http::async_write(stream_, *held, [self = shared_from_this(), held, keepAlive](beast::error_code ec, size_t) {
      if (!ec && keepAlive) return self->read();
      self->stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    });
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Shared& shared_;
};

}  // namespace

struct WebServer::Impl {
  Impl(ServerConfig config, HostThread& host) : shared{std::move(config), host}, acceptor(io) {
    const tcp::endpoint at(net::ip::make_address("127.0.0.1"), shared.config.port);
    acceptor.open(at.protocol());
    acceptor.set_option(net::socket_base::reuse_address(true));
    acceptor.bind(at);
    acceptor.listen();
    // With a configured port of 0 the system picks one at bind, so the real number is asked for
    // afterwards.
    shared.port = acceptor.local_endpoint().port();
  }

  void accept() {
    acceptor.async_accept(io, [this](beast::error_code ec, tcp::socket socket) {
      if (!ec) std::make_shared<HttpSession>(std::move(socket), shared)->read();
      // Each accept starts the next one, whether or not it succeeded, until the acceptor is
      // closed.
      if (acceptor.is_open()) accept();
    });
  }

  net::io_context io{1};
  Shared shared;
  tcp::acceptor acceptor;
};

WebServer::WebServer(ServerConfig config, HostThread& host) : impl_(std::make_unique<Impl>(std::move(config), host)) {}

WebServer::~WebServer() = default;

uint16_t WebServer::port() const { return impl_->shared.port; }

void WebServer::run() {
  net::signal_set signals(impl_->io, SIGINT, SIGTERM);
  // stop() makes run() return without waiting for open connections to finish.
  signals.async_wait([this](beast::error_code, int) { impl_->io.stop(); });
  impl_->accept();
  impl_->io.run();
}

}  // namespace quillo::web
