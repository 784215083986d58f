// The page host's cases that only the Linux build's host can meet: the
// registry is a file there (a file in its place makes it unusable, and its
// text shows any change), and a symbolic link in the served folder is one
// the host sees (Wine shows a Unix link to a Windows program as the file it
// names, so the host under Wine cannot tell it from a file of the folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "page_client.h"
#include "web_host_fixture.h"

namespace {

using nlohmann::json;
using quillo::testing::kSamples;
using quillo::testing::PageClient;
using quillo::testing::TempFolder;
using quillo::testing::WebHostProcess;

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class WebHostLinuxTest : public quillo::testing::WebHostTest {
 protected:
  void SetUp() override {
    if (host().underWine) GTEST_SKIP() << "the Linux host's registry file and links; the host runs under Wine";
    WebHostTest::SetUp();
  }
};

TEST_F(WebHostLinuxTest, APageWhoseControlCannotBeCreatedIsToldAndClosed) {
  // A registry below a plain file can be neither read nor written.
  folder_.write("plain", "");
  WebHostProcess host(this->host(), kSamples,
                      {"QUILLO_REGISTRY=" + (folder_ / "plain") + "/registry", "QUILLO_AUDIO=null"});
  ASSERT_NE(host.port(), 0u) << host.log();
  PageClient page(host.port(), host.origin());
  EXPECT_EQ(page.nextAnswer(), json({{"id", nullptr}, {"error", "NO_CONTROL"}}));
  EXPECT_EQ(page.waitForClose(10), 1011);
  EXPECT_NE(host.log().find("no control for a page"), std::string::npos) << host.log();
  EXPECT_EQ(host.stop(), 0) << host.stopReport() << "; its log: " << host.log();
}

TEST_F(WebHostLinuxTest, StartAndStopLeaveNoProcessOrRegistryChange) {
  const std::string before = fileText(registry());
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto filesBefore = listing();
  auto host = startHost();
  {
    PageClient page(host->port(), host->origin());
    ASSERT_EQ(page.call("StartRecord", {1200})["result"], nullptr);
    ASSERT_TRUE(page.waitForEvent("EventEndReco", 1, 30));
  }
  EXPECT_EQ(host->stop(), 0) << host->stopReport() << "; its log: " << host->log();
  EXPECT_EQ(fileText(registry()), before);
  EXPECT_EQ(listing(), filesBefore);
}

TEST_F(WebHostLinuxTest, ALinkLeadingOutsideTheFolderIsNotServed) {
  TempFolder served;
  served.write("index.html", "<p>lesson</p>");
  served.write("../outside.txt", "secret");
  std::filesystem::create_symlink(served.path().parent_path() / "outside.txt", served.path() / "link.txt");
  auto host = startHost(served.text());
  EXPECT_EQ(httpStatus(host->port(), "/index.html"), "200");
  EXPECT_EQ(httpStatus(host->port(), "/link.txt"), "404");
  std::filesystem::remove(served.path().parent_path() / "outside.txt");
}

}  // namespace
