// The microphone volume against the test's PulseAudio daemon, whose default
// source is ci_sink.monitor, through the control's methods.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/microphone_volume.h"
#include "tests/control/control_fixture.h"

namespace quillo::testing {
namespace {

// The default source's volume as the server's own tool reports it.
std::string pactlVolume() {
  std::FILE* p = popen("pactl get-source-volume @DEFAULT_SOURCE@ 2>&1", "r");
  if (!p) return {};
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, p)) text += buffer;
  pclose(p);
  return text;
}

struct PulseVolumeTest : ControlFixture {
  int32_t before = 0;
  void SetUp() override {
    ControlFixture::SetUp();
    before = control->GetMicVolume();
  }
  void TearDown() override {
    if (before >= 0) control->SetMicVolume(before);
  }
};

TEST_F(PulseVolumeTest, ValuesWithinRangeComeBackExactly) {
  ASSERT_NE(before, audio::kMicVolumeUnknown) << "the test server did not answer";
  for (const int32_t v : {0, 12345, 32768, 65536}) {
    control->SetMicVolume(v);
    EXPECT_EQ(control->GetMicVolume(), v);
    EXPECT_NE(pactlVolume().find(" " + std::to_string(v) + " "), std::string::npos) << pactlVolume();
  }
}

TEST_F(PulseVolumeTest, AValueTheServerCannotTakeChangesNothing) {
  control->SetMicVolume(20000);
  control->SetMicVolume(-1);  // 0xFFFFFFFF: no valid server volume
  EXPECT_EQ(control->GetMicVolume(), 20000);
}

TEST_F(PulseVolumeTest, WithoutAServerReadsMinusOneAndSetsNothing) {
  const std::string server = std::getenv("PULSE_SERVER");
  setenv("PULSE_SERVER", "unix:/nonexistent/quillo-native", 1);
  control->SetMicVolume(1000);
  EXPECT_EQ(control->GetMicVolume(), audio::kMicVolumeUnknown);
  setenv("PULSE_SERVER", server.c_str(), 1);
  EXPECT_EQ(control->GetMicVolume(), before);
}

}  // namespace
}  // namespace quillo::testing
