// The HTTP client over WinINet: one session per download, the proxy the
// system configures, never a cached copy.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "http_client.h"
#include "platform/system/system_error.h"
#include "platform/system/windows_text.h"

namespace quillo::platform {

namespace {

struct InternetHandleCloser {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

// WinINet's own error codes have their texts in its module, not the system's.
SystemError internetError(const std::string& url, DWORD code) {
  char* message = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
      GetModuleHandleA("wininet.dll"), code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
  if (!length) return win32Error("GET " + url, code);
  std::string text(message, length);
  LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return {"GET " + url, static_cast<int64_t>(code), text};
}

bool isWebAddress(const std::string& url) {
  auto startsWith = [&](const char* scheme) {
    const size_t n = std::char_traits<char>::length(scheme);
    return url.size() > n && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, url.c_str(), static_cast<int>(n),
                                            scheme, static_cast<int>(n)) == CSTR_EQUAL;
  };
  return startsWith("http://") || startsWith("https://");
}

void setTimeout(HINTERNET handle, DWORD option, int64_t ms) {
  DWORD value = static_cast<DWORD>(std::clamp<int64_t>(ms, 1, 0x7FFFFFFF));
  InternetSetOptionA(handle, option, &value, sizeof value);
}

// A number from the response's headers, or -1 when it has none.
int64_t numberHeader(HINTERNET request, DWORD which) {
  char text[32] = {};
  DWORD size = sizeof text - 1;
  if (!HttpQueryInfoA(request, which, text, &size, nullptr)) return -1;
  return std::strtoll(text, nullptr, 10);
}

// As many as curl follows.
constexpr int kMaxRedirects = 10;

bool isRedirect(int64_t status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Where a redirect points, resolved against `from`; "" when it names nothing.
std::string redirectTarget(HINTERNET request, const std::string& from) {
  DWORD size = 0;
  HttpQueryInfoA(request, HTTP_QUERY_LOCATION, nullptr, &size, nullptr);
  if (size == 0) return {};
  std::string location(size, '\0');
  if (!HttpQueryInfoA(request, HTTP_QUERY_LOCATION, location.data(), &size, nullptr)) return {};
  location.resize(size);
  DWORD combined = 0;
  InternetCombineUrlA(from.c_str(), location.c_str(), nullptr, &combined, ICU_NO_ENCODE);
  std::string target(combined + 1, '\0');
  if (!InternetCombineUrlA(from.c_str(), location.c_str(), target.data(), &combined, ICU_NO_ENCODE)) return {};
  target.resize(combined);
  return target;
}

}  // namespace

bool HttpClient::get(const std::string& url, const ChunkSink& sink, std::string* error, SystemError* cause) const {
  const auto fail = [&](const std::string& why, int64_t code = 0) {
    if (error) *error = why;
    if (cause) *cause = {"GET " + url, code, why};
    return false;
  };
  // The error says "text (code N)"; the record keeps the text and the code apart.
  const auto failInternet = [&](const std::string& prefix, DWORD code) {
    SystemError record = internetError(url, code);
    if (error) *error = prefix + record.text + " (code " + std::to_string(code) + ")";
    if (cause) *cause = std::move(record);
    return false;
  };
  // Only web addresses: a name never reaches files or other schemes.
  if (!isWebAddress(url)) return fail("not an http or https address");
  const auto deadline = std::chrono::steady_clock::now() + options_.totalTimeout;
  const auto remainingMs = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  };

  InternetHandle session(InternetOpenA("quillo", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session) return failInternet("cannot create an HTTP session: ", GetLastError());
  setTimeout(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, options_.connectTimeout.count());
  setTimeout(session.get(), INTERNET_OPTION_SEND_TIMEOUT, options_.totalTimeout.count());
  setTimeout(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, options_.totalTimeout.count());

  // Always from the server, never from a cache on the way. Redirects are
  // followed here, to web addresses only and at most kMaxRedirects of them
  // (WinINet's own following has no end on a loop).
  const char headers[] = "Cache-Control: no-cache\r\nPragma: no-cache\r\n";
  const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                      INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTO_REDIRECT;
  InternetHandle request;
  int64_t status = 0;
  int redirects = 0;
  for (std::string current = url;;) {
    request.reset(
        InternetOpenUrlA(session.get(), current.c_str(), headers, static_cast<DWORD>(sizeof headers - 1), flags, 0));
    if (!request) return failInternet("", GetLastError());
    status = numberHeader(request.get(), HTTP_QUERY_STATUS_CODE);
    if (!isRedirect(status)) break;
    if (++redirects > kMaxRedirects) return fail("more than " + std::to_string(kMaxRedirects) + " redirects", status);
    current = redirectTarget(request.get(), current);
    if (!isWebAddress(current))
      return fail("redirect (HTTP status " + std::to_string(status) + ") to no web address", status);
    if (remainingMs() <= 0) return fail("timed out after " + std::to_string(options_.totalTimeout.count()) + " ms");
  }
  if (status < 200 || status > 299) return fail("HTTP status " + std::to_string(status), status);
  const int64_t declared = numberHeader(request.get(), HTTP_QUERY_CONTENT_LENGTH);
  if (declared > options_.maxBodyBytes)
    return fail("body larger than " + std::to_string(options_.maxBodyBytes) + " bytes");

  // Each read takes only what has arrived (a full buffer would wait for
  // the whole of a slow body), so the time-out and the low speed are checked
  // as the body comes.
  const auto timedOut = [&](int64_t code = 0) {
    return fail("timed out after " + std::to_string(options_.totalTimeout.count()) + " ms", code);
  };
  const auto tooSlow = [&] {
    return fail("too slow: less than " + std::to_string(options_.lowSpeedBytesPerSecond) + " bytes a second for " +
                std::to_string(options_.lowSpeedTime.count()) + " s");
  };
  std::vector<char> buffer(64 * 1024);
  int64_t received = 0;
  // The bytes received since the low-speed window began.
  auto windowEnd = std::chrono::steady_clock::now() + options_.lowSpeedTime;
  int64_t windowBytes = 0;
  for (;;) {
    if (remainingMs() <= 0) return timedOut();
    if (std::chrono::steady_clock::now() >= windowEnd) {
      if (windowBytes < options_.lowSpeedBytesPerSecond * options_.lowSpeedTime.count()) return tooSlow();
      windowEnd = std::chrono::steady_clock::now() + options_.lowSpeedTime;
      windowBytes = 0;
    }
    const int64_t windowLeftMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(windowEnd - std::chrono::steady_clock::now()).count();
    setTimeout(request.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, std::min(remainingMs(), windowLeftMs));
    DWORD available = 0;
    DWORD got = 0;
    if (!InternetQueryDataAvailable(request.get(), &available, 0, 0) ||
        !InternetReadFile(request.get(), buffer.data(), std::clamp<DWORD>(available, 1, DWORD(buffer.size())), &got)) {
      const DWORD code = GetLastError();
      if (code != ERROR_INTERNET_TIMEOUT) return failInternet("", code);
      if (remainingMs() <= 0) return timedOut(code);
      // The window ended with nothing more: the loop's head judges it.
      if (std::chrono::steady_clock::now() >= windowEnd) continue;
      return failInternet("", code);
    }
    if (got == 0) break;
    windowBytes += got;
    if (received + got > options_.maxBodyBytes)
      return fail("body larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
    received += got;
    if (!sink(buffer.data(), got)) return fail("the receiver gave up");
  }
  if (declared >= 0 && received < declared)
    return fail("body cut short: " + std::to_string(received) + " of " + std::to_string(declared) + " bytes");
  return true;
}

}  // namespace quillo::platform
