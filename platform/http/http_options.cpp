/*
 * Builds the HTTP client's options from environment variables, starting from the defaults an
 * HttpOptions object is constructed with and replacing each one only where its variable holds a
 * whole positive decimal number.
 */
#include <cstdlib>

#include "http_client.h"

namespace quillo::platform {

namespace {

int64_t positiveSetting(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // The number must run to the end of the text: "1500" is taken, while "1500ms", "0" and "-3" give
  // the fallback.
  return *end == '\0' && value > 0 ? value : fallback;
}

}  // namespace

HttpOptions HttpOptions::fromEnvironment() {
  HttpOptions o;
  o.connectTimeout = std::chrono::milliseconds(positiveSetting("QUILLO_HTTP_CONNECT_TIMEOUT_MS", o.connectTimeout.count()));
  o.totalTimeout = std::chrono::milliseconds(positiveSetting("QUILLO_HTTP_TIMEOUT_MS", o.totalTimeout.count()));
  o.maxBodyBytes = positiveSetting("QUILLO_HTTP_MAX_BODY_BYTES", o.maxBodyBytes);
  o.lowSpeedBytesPerSecond = positiveSetting("QUILLO_HTTP_LOW_SPEED_BYTES", o.lowSpeedBytesPerSecond);
  o.lowSpeedTime = std::chrono::seconds(positiveSetting("QUILLO_HTTP_LOW_SPEED_SECONDS", o.lowSpeedTime.count()));
  return o;
}

}  // namespace quillo::platform
