// The HTTP client against a local server: what counts as a download, and
// every way one fails.
#include "platform/http/http_client.h"

#include <gtest/gtest.h>

#include "tests/support/local_http_server.h"

namespace quillo::platform {
namespace {

using namespace std::chrono_literals;
using quillo::testing::HttpAnswer;
using quillo::testing::LocalHttpServer;

// The i / 251 term breaks the 256-byte period of i * 7: byte 0 is 0 but byte 256 is 1793 modulo
// 256, or 1. Blocks that are swapped or repeated therefore show up in a comparison.
std::vector<uint8_t> pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return bytes;
}

// The limits are small so that failures come quickly, yet a 90'000-byte body still fits under the
// cap of 100'000.
HttpOptions shortOptions() {
  HttpOptions o;
  o.connectTimeout = 2s;
  o.totalTimeout = 1500ms;
  o.maxBodyBytes = 100'000;
  return o;
}

// The outcome of one get. The body collects whatever reached the sink, so it counts as a download
// only when ok is true.
struct Download {
  bool ok;
  std::string body;
  int chunks = 0;
  std::string error;
};

// The sink returns true to ask for more, and chunks counts its calls.
Download download(const std::string& url, const HttpOptions& options = shortOptions()) {
  Download d{};
  d.ok = HttpClient(options).get(url, [&](const char* data, size_t size) {
    d.body.append(data, size);
    ++d.chunks;
    return true;
  }, &d.error);
  return d;
}

TEST(HttpClient, AWholeBodyArrivesInOrder) {
  const auto body = pattern(90'000);
  LocalHttpServer server({{"/take.wav", {200, body}}});
  const Download d = download(server.url("/take.wav"));
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.body, std::string(body.begin(), body.end()));
  EXPECT_GE(d.chunks, 1);
}

// The cases cover error statuses, a body of 150'000 bytes over the cap, a redirect to itself, a
// port nobody listens on, and schemes other than HTTP.
TEST(HttpClient, EveryKindOfFailureIsReportedAndDeliversNothingAsADownload) {
  const auto body = pattern(2'000);
  LocalHttpServer server({{"/large", {200, pattern(150'000)}},
                          {"/short", {200, body, 3'000}},
                          {"/stalled", {200, body, -1, 5'000}},
                          {"/error", {500, body}},
                          {"/loop", {302, {}, -1, 0, "/loop"}},
                          {"/trickle", {200, body, -1, 0, "", 300}}});
  const struct {
    std::string url;
    const char* what;
  } cases[] = {{server.url("/missing"), "404"},
               {server.url("/error"), "500"},
               {server.url("/large"), ""},
               {server.url("/short"), ""},
               {server.url("/loop"), "redirects"},
               {server.url("/stalled"), ""},
               {server.url("/trickle"), ""},
               {"http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/x", ""},
               {"file:///C:/windows/win.ini", ""},
               {"ftp://127.0.0.1/x", ""}};
  for (const auto& c : cases) {
    const Download d = download(c.url);
    EXPECT_FALSE(d.ok) << c.url;
    EXPECT_FALSE(d.error.empty()) << c.url;
    // An empty expected text is found in any string, so for those cases only the check for a
    // non-empty error has force.
    EXPECT_NE(d.error.find(c.what), std::string::npos) << c.url << ": " << d.error;
  }
}

// A body that keeps coming, but too slowly, is abandoned before the total
// time-out.
TEST(HttpClient, ATransferBelowTheLowSpeedIsAbandoned) {
  LocalHttpServer server({{"/trickle", {200, pattern(2'000), -1, 0, "", 100}}});
  HttpOptions options = shortOptions();
  // The total time-out is raised far above the one second of low speed, so that the speed rule
  // ends the transfer. The words "too slow" tell the two causes apart.
  options.totalTimeout = 20s;
  options.lowSpeedBytesPerSecond = 1000;
  options.lowSpeedTime = 1s;
  const Download d = download(server.url("/trickle"), options);
  EXPECT_FALSE(d.ok);
  EXPECT_NE(d.error.find("too slow"), std::string::npos) << d.error;
}

// The server sends a body with the 500, but the sink must not be called even once, or an error
// page could be stored as a recording.
TEST(HttpClient, AnErrorStatusNeverReachesTheSink) {
  LocalHttpServer server({{"/error", {500, pattern(500)}}});
  EXPECT_EQ(download(server.url("/error")).chunks, 0);
}

// Returning false from the first call must end the transfer: a second call would raise the count
// to 2, and the error has to say that the sink stopped it.
TEST(HttpClient, ASinkThatGivesUpAbandonsTheDownload) {
  LocalHttpServer server({{"/take.wav", {200, pattern(50'000)}}});
  std::string error;
  int calls = 0;
  EXPECT_FALSE(HttpClient(shortOptions()).get(server.url("/take.wav"), [&](const char*, size_t) {
    ++calls;
    return false;
  }, &error));
  EXPECT_EQ(calls, 1);
  EXPECT_NE(error.find("gave up"), std::string::npos) << error;
}

}  // namespace
}  // namespace quillo::platform
