// The page host as pages meet it: a process on loopback, pages connecting
// over WebSockets from allowed and refused origins, good and bad messages.
// They run against the Linux build's host and against the Windows build's
// under Wine (host_under_test.h).
#include <gtest/gtest.h>

#include <filesystem>

#include "page_client.h"
#include "web_host_fixture.h"

namespace {

using nlohmann::json;
using quillo::testing::kSamples;
using quillo::testing::PageClient;
using quillo::testing::TempFolder;
using quillo::testing::WebHostTest;

// One page sends the whole table over a single connection, so each case also shows that the bad
// message before it left the page open. The cases depend on their order: "setzoom" sets 2.5, which
// the GetZoom case and the last call of the test read back.
TEST_F(WebHostTest, BadMessagesGetTheirErrorAndThePageStaysUsable) {
  auto host = startHost();
  PageClient page(host->port(), host->origin());
  // Balanced brackets make this valid JSON, however deep, so the expected answer is BAD_REQUEST as
  // for "[1,2]" and not NOT_JSON.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  // Seventeen arguments, 0 to 16; the answer must still carry the request's own id.
  const std::string tooManyArgs = R"({"id":12,"method":"GetInfo","args":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]})";
  const struct {
    std::string message;
    // Compared as a whole, so a missing or extra member fails the case. The id is null where the
    // message gives none that can be used, otherwise it comes back as sent, number or string.
    json answer;
  } cases[] = {
      {"not json", {{"id", nullptr}, {"error", "NOT_JSON"}}},
      {R"({"id":1,"method":"GetInfo")", {{"id", nullptr}, {"error", "NOT_JSON"}}},
      {"[1,2]", {{"id", nullptr}, {"error", "BAD_REQUEST"}}},
      {deep, {{"id", nullptr}, {"error", "BAD_REQUEST"}}},
      {R"({"method":"GetInfo"})", {{"id", nullptr}, {"error", "BAD_REQUEST"}}},
      {R"({"id":{"a":1},"method":"GetInfo"})", {{"id", nullptr}, {"error", "BAD_REQUEST"}}},
      {R"({"id":3})", {{"id", 3}, {"error", "BAD_REQUEST"}}},
      {R"({"id":4,"method":7})", {{"id", 4}, {"error", "BAD_REQUEST"}}},
      {R"({"id":5,"method":"GetInfo","args":"x"})", {{"id", 5}, {"error", "BAD_REQUEST"}}},
      {R"({"id":6,"method":"NoSuchMethod"})", {{"id", 6}, {"error", "DISP_E_UNKNOWNNAME"}}},
      {R"({"id":7,"method":"StartRecord","args":[]})", {{"id", 7}, {"error", "DISP_E_BADPARAMCOUNT"}}},
      {R"({"id":8,"method":"StartRecord","args":[1,2]})", {{"id", 8}, {"error", "DISP_E_BADPARAMCOUNT"}}},
      {R"({"id":9,"method":"StartRecord","args":["soon"]})", {{"id", 9}, {"error", "DISP_E_TYPEMISMATCH"}}},
      {R"({"id":10,"method":"StartRecord","args":[{"ms":1}]})", {{"id", 10}, {"error", "DISP_E_TYPEMISMATCH"}}},
      {R"({"id":11,"method":"StartRecord","args":[null]})", {{"id", 11}, {"error", "DISP_E_TYPEMISMATCH"}}},
      {tooManyArgs, {{"id", 12}, {"error", "DISP_E_BADPARAMCOUNT"}}},
      {R"({"id":13,"method":"ASRGetWordScore","args":[1e300]})", {{"id", 13}, {"error", "DISP_E_OVERFLOW"}}},
      {R"({"id":"s","method":"setzoom","args":[2.5]})", {{"id", "s"}, {"result", nullptr}}},
      {R"({"id":14,"method":"GetZoom"})", {{"id", 14}, {"result", 2.5}}},
  };
  for (const auto& c : cases) {
    page.sendText(c.message);
    // The cut keeps the 40000 brackets of the deep case out of a failure's output.
    EXPECT_EQ(page.nextAnswer(), c.answer) << c.message.substr(0, 80);
  }
  // The hex escape ends at "P", which is no hex digit: the message is the byte 0x89 followed by
  // "PNG". It must get an error answer, not a closed socket.
  page.sendBinary("\x89PNG");
  EXPECT_EQ(page.nextAnswer(), json({{"id", nullptr}, {"error", "NOT_TEXT"}}));
  EXPECT_EQ(page.call("GetZoom")["result"], 2.5);
}

// The calm page connects first and stays open through all the closings. Its zoom of 3.0 at the end
// shows that the host kept both its connection and its state.
TEST_F(WebHostTest, AnOversizedMessageBadTextOrAFloodClosesOnlyThatPage) {
  auto host = startHost();
  PageClient calm(host->port(), host->origin());
  ASSERT_EQ(calm.call("SetZoom", {3.0})["result"], nullptr);
  const struct {
    std::string message;
    // WebSocket close codes: 1009 for a message too big, 1007 for data that does not fit its type,
    // and below 1008 for a broken policy.
    int closeCode;
  } closing[] = {
      {R"({"id":1,"method":"GetWavLength","args":[")" + std::string(70 * 1024, 'a') + "\"]}", 1009},  // too big
      {"{\"id\":2,\"method\":\"\xff\"}", 1007},  // a text message that is not UTF-8
  };
  for (const auto& c : closing) {
    // A new page for each case, since the case ends its connection.
    PageClient page(host->port(), host->origin());
    page.sendText(c.message);
    EXPECT_EQ(page.waitForClose(10), c.closeCode) << c.message.substr(0, 40);
  }
  {
    // Calls sent while the host is busy with the page's first one (the
    // recognizer starting), none read: past the limit the socket closes.
    PageClient flood(host->port(), host->origin());
    flood.sendText(R"({"id":0,"method":"ASRInit"})");
    try {
      // Up to 2999 calls. The host may close the socket before the last is sent, and sending then
      // throws; that is as good a result as a close seen later, so only the close code below
      // decides.
      for (int i = 1; i < 3000; ++i) flood.sendText(R"({"id":1,"method":"GetZoom"})");
    } catch (const boost::system::system_error&) {  // closed while still sending
    }
    EXPECT_EQ(flood.waitForClose(60), 1008);
  }
  EXPECT_EQ(calm.call("GetZoom")["result"], 3.0);
  PageClient after(host->port(), host->origin());
  // A page that connects later starts at 1.0, not at the calm page's 3.0.
  EXPECT_EQ(after.call("GetZoom")["result"], 1.0);
  // Stopped here to check the exit status within the test; the destructor's own stop() then finds
  // no process and returns the status saved by this one.
  EXPECT_EQ(host->stop(), 0) << host->stopReport() << "; its log: " << host->log();
}

// The table runs twice against the same host process, before and after the list is set, so a new
// list has to take effect without a restart.
TEST_F(WebHostTest, OnlyOwnAndListedOriginsGetAControl) {
  auto host = startHost();
  const std::string own = host->origin();
  // The next port, except that 65535 has none after it and takes 1 instead: 40000 gives 40001.
  const std::string otherPort = "http://127.0.0.1:" + std::to_string(host->port() == 65535 ? 1 : host->port() + 1);
  // True only when the page connects and its call gets a result. A refusal surfaces as a
  // system_error from connecting or from the call; any other exception fails the test.
  const auto connects = [&](const std::string& origin) {
    try {
      PageClient page(host->port(), origin);
      return page.call("GetZoom").contains("result");
    } catch (const boost::system::system_error&) {
      return false;
    }
  };
  const struct {
    std::string origin;
    bool before,
        after;  // admitted before and after the list names the lesson site
  } cases[] = {
      {own, true, true},
      {"http://localhost:" + std::to_string(host->port()), true, true},
      {"HTTP://127.0.0.1:" + std::to_string(host->port()), true, true},
      {otherPort, false, true},
      {"https://lessons.example.org", false, true},
      {"https://lessons.example.org.evil.example", false, false},
      {"https://lessons.example.org/", false, false},
      {"null", false, false},
      {"", false, false},
      {own + ".evil.example", false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(connects(c.origin), c.before) << "before: " << c.origin;
  // Checked before the list is set, so the line can only stem from the first pass, where this
  // origin is refused.
  EXPECT_NE(host->log().find("https://lessons.example.org is not in the control's site-lock list"), std::string::npos)
      << host->log();
  EXPECT_NE(host->log().find("the request names no Origin"), std::string::npos) << host->log();
  // The blanks around the first entry and the semicolon must not become part of an origin.
  setSiteLock(" https://lessons.example.org ; " + otherPort);
  for (const auto& c : cases) EXPECT_EQ(connects(c.origin), c.after) << "after: " << c.origin;
}

TEST_F(WebHostTest, EightPagesEachGetTheirOwnControlEventsAndFrames) {
  auto host = startHost();
  std::vector<std::unique_ptr<PageClient>> pages;
  for (int i = 0; i < 8; ++i) pages.push_back(std::make_unique<PageClient>(host->port(), host->origin()));
  // All eight zooms, 1.0 to 8.0, are set before any is read back: were the value shared, every
  // page would read 8.0.
  for (int i = 0; i < 8; ++i) ASSERT_EQ(pages[i]->call("SetZoom", {i + 1.0})["result"], nullptr);
  // Only pages 0, 2, 4 and 6 record, at the same time; the odd ones must then see no EventEndReco.
  for (int i = 0; i < 8; i += 2) ASSERT_EQ(pages[i]->call("StartRecord", {1200})["result"], nullptr);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(pages[i]->call("GetZoom")["result"], i + 1.0);
    if (i % 2 == 0) {
      EXPECT_TRUE(pages[i]->waitForEvent("EventEndReco", 1, 30)) << i;
      // The host gets the path in the form it understands; the size check below opens the same
      // file by its local path.
      const std::string take = WebHostTest::host().path(folder_ / ("page-" + std::to_string(i) + ".wav"));
      EXPECT_EQ(pages[i]->call("SaveWav", {take})["result"], 1);
    } else {
      EXPECT_FALSE(pages[i]->waitForEvent("EventEndReco", 1, 1)) << i;
    }
  }
  // A 44-byte WAV header and 1200 ms at 32 bytes each (16 samples of 2 bytes) make 38444 bytes;
  // 6400 bytes of tolerance are 200 ms.
  for (int i = 0; i < 8; i += 2)
    EXPECT_NEAR(std::filesystem::file_size(folder_ / ("page-" + std::to_string(i) + ".wav")), 44 + 1200 * 32, 6400);
  for (auto& page : pages) {
    // An assertion, because lastFrame() has nothing to show for a page without frames.
    ASSERT_GT(page->frames(), 0u);
    EXPECT_EQ(page->lastFrame().substr(0, 4), "\x89PNG");
  }
}

TEST_F(WebHostTest, FramesFollowRepaintsAtMostThirtyASecond) {
  for (const bool fast : {false, true}) {
    auto host = startHost(kSamples, fast);
    PageClient page(host->port(), host->origin());
    ASSERT_TRUE(page.call("DisplayWav", {true}).contains("result"));
    // Counted after DisplayWav has been answered, so that earlier frames are left out of the sum.
    const size_t before = page.frames();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(page.call("StartRecord", {3000})["result"], nullptr);
    ASSERT_TRUE(page.waitForEvent("EventEndReco", 1, 30));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const size_t frames = page.frames() - before;
    EXPECT_GE(frames, 1u) << (fast ? "fast" : "real time");
    // The limit grows with the measured time: a run of 3.5 s may bring 107 frames.
    EXPECT_LE(frames, seconds * 30 + 2) << frames << " frames in " << seconds << " s";
    if (!fast) {
      // 3000 ms hold 15 blocks of 200 ms, so 8 asks for about half of them. A fast run can be over
      // too soon for that and needs just one.
      EXPECT_GE(frames, 8u) << "a frame for each block (200 ms) of a 3 s take";
    }
  }
}

TEST_F(WebHostTest, ServesThePagesFolderAndNothingOutsideIt) {
  TempFolder served;
  served.write("index.html", "<p>lesson</p>");
  std::filesystem::create_directory(served.path() / "sub");
  served.write("sub/page.html", "<p>sub</p>");
  // Written beside the served folder, so that the file exists and a 404 for it means the host
  // refused to leave the folder.
  served.write("../outside.txt", "secret");
  auto host = startHost(served.text());
  // The way out is tried plainly, percent-encoded and with an encoded backslash. "/quillo.js" must
  // be found although the test puts no such file in the folder.
  const std::pair<std::string, std::string> cases[] = {
      {"/", "200"},
      {"/index.html", "200"},
      {"/sub/", "404"},
      {"/sub/page.html", "200"},
      {"/quillo.js", "200"},
      {"/../outside.txt", "404"},
      {"/%2e%2e/outside.txt", "404"},
      {"/%2e%2e%5coutside.txt", "404"},
      {"/C:/windows/win.ini", "404"},
      {"/NUL", "404"},  // a device on Windows
      {"/CON", "404"},
      {"/missing", "404"},
      {"/%zz", "404"},
      {"/sub/%00", "404"},
  };
  for (const auto& [target, code] : cases) EXPECT_EQ(httpStatus(host->port(), target), code) << target;
  // It lies outside the served folder, so it is removed by name.
  std::filesystem::remove(served.path().parent_path() / "outside.txt");
}

}  // namespace
