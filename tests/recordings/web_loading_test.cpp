// Takes and lengths from web addresses, against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/environment.h"
#include "tests/support/local_http_server.h"
#include "recordings/downloads.h"
#include "recordings/wav_file.h"
#include "recordings/web_loading.h"
#include "recordings_support.h"

namespace quillo::testing {
namespace {

using namespace recordings;

// Exercises web loading end to end: a local server answers each path with a prepared status and
// body, Downloads fetches it under tight limits, and the result lands in the rig's take or is
// measured for length. As the fixture records a known take before each of its tests, a failed
// download can be checked for side effects. The limits and the served bodies depend on each other:
// large.wav has to exceed the body limit and slow.wav the total time, while second.wav has to stay
// within both.
constexpr int64_t kSmallLimit = 100'000;

platform::HttpOptions testOptions() {
  platform::HttpOptions o;
  o.connectTimeout = std::chrono::milliseconds(2000);
  // Short enough to keep the slow.wav case quick, which the server is set to hold back for 3000.
  o.totalTimeout = std::chrono::milliseconds(500);
  o.maxBodyBytes = kSmallLimit;
  return o;
}

struct WebLoadingTest : ::testing::Test {
  // Runs once, before any fixture and its Downloads object are built, so the setting is in place
  // for the first request.
  static void SetUpTestSuite() {
    // Straight to the loopback server, whatever proxy the environment names.
    setEnvironment("NO_PROXY", "127.0.0.1");
    // Both spellings are set, so a lookup of either one finds it.
    setEnvironment("no_proxy", "127.0.0.1");
  }

  const std::vector<uint8_t> second = wavBytes(16000, 16, 1, 32000);
  // At 76 bytes the page is longer than the 45 bytes a load needs to get past the size check, so
  // it is the 404 status that has to stop it.
  const std::vector<uint8_t> errorPage = [] {
    const std::string page = "<html><body>404: this page is not the take you are looking for</body></html>";
    return std::vector<uint8_t>(page.begin(), page.end());
  }();
  // large.wav carries 100000 data bytes plus a 44-byte header, which puts it 44 over the limit.
  // truncated.wav announces 1000 bytes more than its body holds.
  LocalHttpServer server{{
      {"/second.wav", {200, second}},
      {"/missing.wav", {404, errorPage}},
      {"/truncated.wav", {200, second, int64_t(second.size()) + 1000}},
      {"/slow.wav", {200, second, -1, 3000}},
      {"/large.wav", {200, wavBytes(16000, 16, 1, kSmallLimit)}},
      {"/empty.wav", {200, {}}},
      {"/header-only.wav", {200, wavBytes(8000, 8, 1, 0)}},
      {"/45.wav", {200, wavBytes(8000, 8, 1, 1)}},
  }};
  TakeRig rig;
  Downloads downloads{testOptions()};
  const std::vector<int16_t> previous = std::vector<int16_t>(100, 7);

  void SetUp() override { rig.recordSamples(previous); }
};

TEST_F(WebLoadingTest, ABodyLoadsAsTheSameFileOnDiskWould) {
  ASSERT_TRUE(loadWebWaveFile(rig.access, downloads, server.url("/second.wav")));
  EXPECT_EQ(rig.take.waveCount(), 16000);
  EXPECT_EQ(rig.take.samples().size(), 16000u);
  EXPECT_EQ(0, std::memcmp(rig.take.bytes().data(), second.data() + 44, 32000));
  EXPECT_EQ(0, std::memcmp(&rig.take.header(), second.data(), 44));
  // 16000 words × 16000 / 16000 / 16 + 2 = 1002 ms, at 16 samples per ms: the same rule as for
  // local files.
  EXPECT_EQ(rig.store.capacity(), (1000 + 2) * 16);

  writeFile(rig.folder / "second.wav", second);
  EXPECT_EQ(webWavLength(downloads, server.url("/second.wav")), 1000);
  EXPECT_EQ(localWavLength(rig.folder / "second.wav"), 1000);
}

TEST_F(WebLoadingTest, FailedDownloadsChangeNothing) {
  // The cases fail at different stages: status, transfer, connection, name lookup (the .invalid
  // domain is reserved and never resolves) and finally the size of a body that did arrive.
  const std::vector<std::pair<const char*, std::string>> failures = {
      {"404 with an error page", server.url("/missing.wav")},
      {"body cut short", server.url("/truncated.wav")},
      {"too slow", server.url("/slow.wav")},
      {"over the body limit", server.url("/large.wav")},
      {"connection refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/x.wav"},
      {"host does not resolve", "http://no-such-host.invalid/x.wav"},
      {"empty body", server.url("/empty.wav")},
      {"44 bytes", server.url("/header-only.wav")},
  };
  const audio::WavHeader before = rig.take.header();
  for (const auto& [name, url] : failures) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(loadWebWaveFile(rig.access, downloads, url));
    EXPECT_EQ(samplesOf(rig.take), previous);
    EXPECT_EQ(rig.take.waveCount(), 122);
    EXPECT_TRUE(rig.take.hasWave());
    // Comparing the whole header catches a change in fields the other checks don't read.
    EXPECT_EQ(0, std::memcmp(&rig.take.header(), &before, sizeof before));
    EXPECT_EQ(webWavLength(downloads, url), 0);
  }
}

// Here a false return does not mean that nothing changed: the new header is in place and the old
// wave is gone. The same size read from disk counts as a successful load of an empty take.
TEST_F(WebLoadingTest, FortyFiveBytesReplaceTheHeaderAndDropTheWave) {
  EXPECT_FALSE(loadWebWaveFile(rig.access, downloads, server.url("/45.wav")));
  EXPECT_EQ(rig.take.header().sampleRate, 8000u);
  EXPECT_EQ(rig.take.header().bitsPerSample, 8u);
  EXPECT_FALSE(rig.take.hasWave());
  EXPECT_EQ(rig.take.waveCount(), 0);
}

TEST_F(WebLoadingTest, LengthLeavesTheTemplateAlone) {
  // 22050 Hz matches neither the recorded take nor second.wav, so a header overwritten while
  // measuring would show.
  rig.take.header().setFormat(22050, 16);
  const audio::WavHeader before = rig.take.header();
  EXPECT_EQ(webWavLength(downloads, server.url("/second.wav")), 1000);
  EXPECT_EQ(0, std::memcmp(&rig.take.header(), &before, sizeof before));
}

TEST_F(WebLoadingTest, DownloadIntoMemoryAndFile) {
  ASSERT_TRUE(downloads.toMemoryAndFile(server.url("/second.wav"), rig.folder / "copy.wav"));
  EXPECT_EQ(downloads.buffer(), second);
  EXPECT_EQ(readFile(rig.folder / "copy.wav"), second);

  // An error page reaches neither.
  EXPECT_FALSE(downloads.toMemoryAndFile(server.url("/missing.wav"), rig.folder / "copy.wav"));
  // The buffer and the file held the good copy from the download above, so both checks also show
  // that a failure does not leave old contents to be mistaken for new.
  EXPECT_TRUE(downloads.buffer().empty());
  EXPECT_TRUE(readFile(rig.folder / "copy.wav").empty());
  EXPECT_FALSE(downloads.toMemoryAndFile(server.url("/second.wav"), "/nonexistent-folder/copy.wav"));
}

TEST(WebAddress, OnlyLowerCaseHttpColonCounts) {
  for (const char* name : {"http://host/a.wav", "http:a.wav"}) EXPECT_TRUE(isWebAddress(name)) << name;
  for (const char* name : {"HTTP://host/a.wav", "Http://host", "https://host/a.wav", "ftp://host", "http", ""})
    EXPECT_FALSE(isWebAddress(name)) << name;
}

}  // namespace
}  // namespace quillo::testing
