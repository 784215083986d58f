/*
 * Downloads through libcurl's easy interface, with a new handle for each call. While
 * curl_easy_perform runs, it hands body chunks to onBody, which checks the status and the size
 * limit before passing them to the caller's sink. Both sides share a Transfer on get's stack:
 * onBody leaves its reason for stopping there, and get reads it afterwards to report that instead
 * of curl's general write error.
 */
#include "http_client.h"

#include <curl/curl.h>

#include <memory>

namespace quillo::platform {

namespace {

// curl_global_init is not thread-safe; run it once, before the first handle.
void initialiseCurlOnce() {
  // A function-local static is initialised once even when several threads arrive together; the
  // others wait for it.
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

// Holds the sink by reference, so it is valid only during the get call that made it.
struct Transfer {
  CURL* curl;
  const HttpClient::ChunkSink& sink;
  int64_t maxBody;
  int64_t received = 0;
  std::string refusal;  // why the write callback stopped the transfer
};

// curl passes the element size, always 1, before the byte count, so the count alone is used.
// Returning a number other than that count makes curl stop the transfer.
size_t onBody(char* data, size_t, size_t size, void* userdata) {
  auto& t = *static_cast<Transfer*>(userdata);
  long status = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    t.refusal = "HTTP status " + std::to_string(status);
    return 0;
  }
  // Counted before the sink sees the chunk: with a limit of 100 and 90 received, 10 more bytes
  // pass, while 11 are refused whole.
  if (t.received + static_cast<int64_t>(size) > t.maxBody) {
    t.refusal = "body larger than " + std::to_string(t.maxBody) + " bytes";
    return 0;
  }
  t.received += static_cast<int64_t>(size);
  if (!t.sink(data, size)) {
    t.refusal = "the receiver gave up";
    return 0;
  }
  return size;
}

}  // namespace

bool HttpClient::get(const std::string& url, const ChunkSink& sink, std::string* error, SystemError* cause) const {
  // Returns false so that each failure can be reported and returned in one statement; either
  // output may be null.
  const auto fail = [&](const std::string& why, int64_t code) {
    if (error) *error = why;
    if (cause) *cause = {"GET " + url, code, why};
    return false;
  };
  initialiseCurlOnce();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return fail("cannot create an HTTP session", 0);
  Transfer transfer{curl.get(), sink, options_.maxBodyBytes, 0, {}};
  char message[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
  // Only web addresses: a name or a redirect never reaches files or other schemes.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // Always from the server, never from a cache on the way.
  struct curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  // curl keeps only the pointer to this list, so it must live until the transfer has ended.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(options_.lowSpeedBytesPerSecond));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.lowSpeedTime.count()));
  // Stops early when the server declares too large a body; onBody's own count covers bodies whose
  // length is not declared.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
  // Keeps curl from using signals for time-outs, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

  const CURLcode result = curl_easy_perform(c);
  curl_slist_free_all(headers);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // The status is checked here as well, because an empty body never reaches onBody: a 404 without
  // one still ends as CURLE_OK.
  if (result == CURLE_OK && status >= 200 && status <= 299) return true;
  // Comes before curl's own text, which for a stopped callback would only speak of a failed write.
  // The code is still curl's result.
  if (!transfer.refusal.empty()) return fail(transfer.refusal, result);
  // curl's error buffer says more than its text for the code, when it was filled.
  if (result != CURLE_OK) return fail(*message ? message : curl_easy_strerror(result), result);
  return fail("HTTP status " + std::to_string(status), status);
}

}  // namespace quillo::platform
