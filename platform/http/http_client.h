// The HTTP client: GET a resource and hand its body on in chunks as it
// arrives. Only a complete 2xx body within the limits counts as a download.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/system/system_error.h"

namespace quillo::platform {

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{120'000};
  int64_t maxBodyBytes = int64_t{256} << 20;
  // A transfer slower than this many bytes a second for `lowSpeedTime` is abandoned.
  int64_t lowSpeedBytesPerSecond = 100;
  std::chrono::seconds lowSpeedTime{30};

  // The defaults, each replaced by its setting when that is a positive number:
  // QUILLO_HTTP_CONNECT_TIMEOUT_MS, QUILLO_HTTP_TIMEOUT_MS, QUILLO_HTTP_MAX_BODY_BYTES,
  // QUILLO_HTTP_LOW_SPEED_BYTES, QUILLO_HTTP_LOW_SPEED_SECONDS.
  static HttpOptions fromEnvironment();
};

class HttpClient {
 public:
  // Receives each chunk of the body; returning false abandons the download.
  using ChunkSink = std::function<bool(const char* data, size_t size)>;

  explicit HttpClient(HttpOptions options = HttpOptions::fromEnvironment()) : options_(options) {}

  // GETs `url` (http or, after a redirect, https), always from the server,
  // through the proxy the environment configures. Body bytes reach `sink`
  // only once the status is known to be 2xx. False on any failure: no
  // connection, a status other than 2xx, a time-out, a body over the limit
  // or cut short, or a sink that gave up; `error` then says what happened,
  // and `cause` holds it as a record of "GET <url>" with the transfer
  // library's code (curl's result, WinINet's error, else the HTTP status).
  bool get(const std::string& url, const ChunkSink& sink, std::string* error = nullptr,
           SystemError* cause = nullptr) const;

  const HttpOptions& options() const { return options_; }

 private:
  HttpOptions options_;
};

}  // namespace quillo::platform
