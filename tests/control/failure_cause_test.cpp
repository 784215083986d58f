// A failing platform service's cause reaches the trace: the control's own
// line first, unchanged, then "cause: " with the system's code and text.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "control_fixture.h"
#include "tests/support/environment.h"
#include "tests/support/temp_folder.h"

namespace quillo::testing {
namespace {

// What one call traced, line by line.
template <typename Call>
std::vector<std::string> tracedLines(Call call) {
  ::testing::internal::CaptureStderr();
  call();
  const std::string text = ::testing::internal::GetCapturedStderr();
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setEnvironment(name, value.c_str());
  }
  ~ScopedEnvironment() {
    if (old_) setEnvironment(name_, old_->c_str());
    else unsetEnvironment(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(ControlFixture, AnUnreachableWebAddressTracesCurlsCauseAfterTheDownloadLine) {
  const ScopedEnvironment direct("NO_PROXY", "127.0.0.1");
  const std::string url = "http://127.0.0.1:1/take.wav";  // nothing listens on port 1
  bool loaded = true;
  const auto lines = tracedLines([&] { loaded = control->LoadWaveFile(url); });
  EXPECT_FALSE(loaded);
  ASSERT_EQ(lines.size(), 2u);
  const std::string prefix = "Cannot download " + url + ": ";
  ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
  // CURLE_COULDNT_CONNECT, with curl's own text.
  EXPECT_EQ(lines[1], "cause: GET " + url + ": " + lines[0].substr(prefix.size()) + " (code 7)");
}

TEST_F(ControlFixture, AFolderThatCannotBeMadeTracesTheSystemsCauseAfterItsLine) {
  TempFolder home;
  home.write("plain", "a file where a folder is needed");
  const ScopedEnvironment profile("HOME", home / "plain");
  const auto lines = tracedLines([&] { EXPECT_TRUE(control->CreateUserDir("lessons")); });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Cann't create folder " + (home / "plain") + "/lessons");
  EXPECT_EQ(lines[1], "cause: mkdir " + (home / "plain") + "/lessons: " + std::strerror(ENOTDIR) + " (code " +
                          std::to_string(ENOTDIR) + ")");
}

}  // namespace
}  // namespace quillo::testing
