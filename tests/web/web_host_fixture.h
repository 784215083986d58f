// What the page host's tests share: a registry of the test's own with the
// built control registered in it, and the host started on a folder of pages.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host_under_test.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"
#include "web_host_process.h"

namespace quillo::testing {

inline const std::string kSamples = QUILLO_LESSON_SAMPLES;

class WebHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setEnvironment("QUILLO_REGISTRY", registry_.c_str());
    ASSERT_EQ(std::system((host().regtoolCommand() + " register '" + host().module + "' >/dev/null").c_str()), 0);
  }
  void TearDown() override {
    if (host().underWine)
      (void)!std::system((host().command("reg") + " delete 'HKCU\\" + registry_ + "' /f >/dev/null 2>&1").c_str());
  }

  static const HostUnderTest& host() { return hostUnderTest(); }
  const std::string& registry() const { return registry_; }

  // The take plays as the microphone in real time, or with `fast` as fast as the control takes it.
  std::unique_ptr<WebHostProcess> startHost(const std::string& served = kSamples, bool fast = false) {
    const std::string audio =
        (fast ? "QUILLO_AUDIO=file-fast:" : "QUILLO_AUDIO=file:") + host().path(kSamples + "/good-morning.wav");
    auto process = std::make_unique<WebHostProcess>(
        host(), served, std::vector<std::string>{"QUILLO_REGISTRY=" + registry_, audio, "QUILLO_AUDIO_OUT=null"});
    EXPECT_NE(process->port(), 0u) << process->log();
    return process;
  }

  // Through the registration tool, as an administrator sets it.
  void setSiteLock(const std::string& sites) {
    ASSERT_EQ(std::system((host().regtoolCommand() + " sites '" + sites + "'").c_str()), 0);
  }

  // The HTTP status of a GET of `target`, the path sent as it is.
  static std::string httpStatus(unsigned port, const std::string& target) {
    const std::string command = "curl -s --path-as-is -o /dev/null -w '%{http_code}' 'http://127.0.0.1:" +
                                std::to_string(port) + target + "'";
    FILE* p = popen(command.c_str(), "r");
    char code[8] = {};
    if (p) {
      (void)!fread(code, 1, 3, p);
      pclose(p);
    }
    return std::string(code);
  }

  TempFolder folder_;

 private:
  const std::string registry_ = hostUnderTest().registryFor(folder_.text());
};

}  // namespace quillo::testing
