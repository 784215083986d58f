// Records through the control from a real audio server: known audio played
// into a null sink comes back from its monitor, and the take must hold
// exactly those bytes after the leading silence.
#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "control_fixture.h"
#include "platform/pulse/pulse_connection.h"
#include "tests/support/temp_folder.h"

// The trace goes to standard error, where the tests read it.
static const bool traceToStderr = setenv("QUILLO_TRACE", "stderr", 1) == 0;

namespace quillo::testing {
namespace {

// The last three fields must agree with each other: `bits` sets how many bytes are made per
// sample, and `sampleFormat` tells the server how to read them. The sink should take the same
// format, since the test compares bytes and a conversion would change them.
struct Format {
  const char* sink;
  int rate;
  int bits;
  pa_sample_format_t sampleFormat;
};

// Audio with no silent sample in it, so its start is unmistakable.
std::vector<uint8_t> knownAudio(const Format& f, int samples) {
  // The seed is fixed for each format, so a failing run can be repeated with the same bytes. For
  // 16 bits at 16000 Hz it is 16 * 7919 + 16000 = 142704.
  std::mt19937 random(f.bits * 7919 + f.rate);
  std::vector<uint8_t> bytes(size_t(samples) * f.bits / 8);
  for (int i = 0; i < samples; ++i) {
    if (f.bits == 8) {
      // Unsigned 8-bit audio rests at 0x80, so the range starts one above it.
      bytes[i] = static_cast<uint8_t>(std::uniform_int_distribution<int>(0x81, 0xFF)(random));
    } else if (f.bits == 16) {
      // The size is at least 1 and only the sign alternates, so no sample is zero. One of its two
      // bytes still can be, as in 256, which the search for the start has to allow for.
      const auto v = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 30000)(random) * (i % 2 ? 1 : -1));
      std::memcpy(&bytes[2 * size_t(i)], &v, 2);
    } else {
      const float v = std::uniform_real_distribution<float>(0.01f, 0.9f)(random) * (i % 2 ? 1.0f : -1.0f);
      std::memcpy(&bytes[4 * size_t(i)], &v, 4);
    }
  }
  return bytes;
}

// Returns void because the ASSERT macros need it. A failure in here ends only this function, and
// so the player thread, not the test that started it.
void play(const Format& f, const std::vector<uint8_t>& bytes) {
  pa_sample_spec sampleSpec{f.sampleFormat, static_cast<uint32_t>(f.rate), 1};
  int error = 0;
  pa_simple* s = pa_simple_new(nullptr, "quillo-test", PA_STREAM_PLAYBACK, f.sink, "known audio", &sampleSpec, nullptr,
                               nullptr, &error);
  ASSERT_TRUE(s) << pa_strerror(error);
  ASSERT_EQ(pa_simple_write(s, bytes.data(), bytes.size(), &error), 0) << pa_strerror(error);
  // Waits until the server has played everything it was sent. Freeing the stream straight after
  // the write could drop the end of the audio.
  ASSERT_EQ(pa_simple_drain(s, &error), 0) << pa_strerror(error);
  pa_simple_free(s);
}

class PulseCapture : public ControlFixture, public ::testing::WithParamInterface<Format> {
 public:
  void SetUp() override {
    ASSERT_TRUE(std::getenv("PULSE_SERVER")) << "runs against the test daemon";
    // libpulse records from this source when a program names none. It is set before the control is
    // made, so the recording reads back what the chosen sink plays.
    setenv("PULSE_SOURCE", (std::string(GetParam().sink) + ".monitor").c_str(), 1);
    control = std::make_unique<control::CQuilloCtrl>(log, platform::makeWaveIn("pulse"));
  }
};

TEST_P(PulseCapture, TakeBytesEqualWhatWasPlayed) {
  const Format f = GetParam();
  const int bytesPerSample = f.bits / 8;
  const auto audio = knownAudio(f, f.rate);  // one second
  // A time of 0 turns the automatic stop off, so the take runs until StopRecord however long the
  // player needs to connect.
  control->NewStartRecord(0, f.rate, f.bits);
  ASSERT_TRUE(control->recording());
  pumpFor(300);
  std::thread player([&] { play(f, audio); });
  // The extra half second makes room for the silence recorded before the audio begins. At 16000 Hz
  // and 16 bits the wait is for 32000 + 16000 = 48000 bytes.
  while (!pumpUntil([&] { return takeBytes() >= audio.size() + size_t(f.rate) * bytesPerSample / 2; })) {
  }
  player.join();
  // The player's drain is over, but its last samples may still be on their way back through the
  // monitor, so recording goes on a little longer.
  pumpFor(400);
  control->StopRecord();
  ASSERT_TRUE(pumpUntilEvents(control::kEventEndReco, 1));

  std::lock_guard lock(control->take().lock());
  const auto& take = control->take().bytes();
  const uint8_t silence = f.bits == 8 ? 0x80 : 0;
  size_t start = 0;
  while (start < take.size() && take[start] == silence) ++start;
  // The scan goes byte by byte and can stop inside a sample. If the first sample is 256, stored as
  // 00 01, after 6400 bytes of silence, the scan stops at 6401 and this line moves it back to
  // 6400.
  start -= start % bytesPerSample;
  // Also keeps the memcmp below inside the take.
  ASSERT_LE(start + audio.size(), take.size()) << "the played audio did not all come back";
  EXPECT_EQ(std::memcmp(take.data() + start, audio.data(), audio.size()), 0);
  // An ASSERT, so that one wrong byte ends the test instead of printing a failure for each byte
  // that follows.
  for (size_t i = start + audio.size(); i < take.size(); ++i) ASSERT_EQ(take[i], silence) << i;
  // The 16-bit form follows the recording format's conversion.
  EXPECT_EQ(control->take().samples().size(), take.size() / bytesPerSample);
  EXPECT_EQ(control->take().waveCount(), static_cast<int32_t>(control->take().samples().size()) + 22);
}

// The test names are built from the bit depth alone, and googletest needs them to be unique. A
// second format with the same depth would need its rate or sink in the name as well.
INSTANTIATE_TEST_SUITE_P(Formats, PulseCapture,
                         ::testing::Values(Format{"ci_sink", 16000, 16, PA_SAMPLE_S16LE},
                                           Format{"ci_sink_u8", 8000, 8, PA_SAMPLE_U8},
                                           Format{"ci_sink_f32", 16000, 32, PA_SAMPLE_FLOAT32LE}),
                         [](const auto& info) { return std::to_string(info.param.bits) + "bit"; });

// The audio server's address names no server for the test's length.
class PulseCaptureNoServer : public ::testing::Test {
 protected:
  void SetUp() override { setenv("PULSE_SERVER", "unix:/nonexistent/native", 1); }
  void TearDown() override { setenv("PULSE_SERVER", server_.c_str(), 1); }

 private:
  // Read when the fixture is constructed, which is before SetUp overwrites the variable, so it
  // holds the address that TearDown must put back.
  const std::string server_ = std::getenv("PULSE_SERVER") ? std::getenv("PULSE_SERVER") : "";
};

TEST_F(PulseCaptureNoServer, ANonAnsweringServerGivesAnEmptyTakeAndTheEvent) {
  EventLog log;
  control::CQuilloCtrl control(log, platform::makeWaveIn("pulse"));
  control.StartRecord(3000);
  EXPECT_TRUE(control.recording());
  // No block ever arrives, so the automatic stop that 3000 ms asks for can't happen and the
  // recording has to be ended by hand.
  control.StopRecord();
  ASSERT_TRUE(platform::Apartment::current().runUntil([&] { return log.count(control::kEventEndReco) == 1; },
                                                     std::chrono::seconds(5)));
  EXPECT_EQ(control.take().waveCount(), 22);
}

// The count and the open each keep the server's code, with the text a
// recording's fault reads.
TEST_F(PulseCaptureNoServer, TheInputKeepsTheServersCodeAndTheFaultsText) {
  const std::string text = std::string("cannot connect to the audio server: ") + pa_strerror(PA_ERR_CONNECTIONREFUSED);
  auto input = platform::makeWaveIn("pulse");
  EXPECT_EQ(input->deviceCount(), 0);
  EXPECT_EQ(input->lastError().operation, "pa_context_connect");
  EXPECT_EQ(input->lastError().code, PA_ERR_CONNECTIONREFUSED);
  EXPECT_EQ(input->lastError().text, text);
  platform::MessageQueue queue;
  // A fresh input starts without an error, so what is read below comes from the open and not from
  // the earlier count.
  input = platform::makeWaveIn("pulse");
  EXPECT_EQ(input->open(platform::WaveFormat{}, queue), nullptr);  // 16 kHz 16-bit mono
  EXPECT_EQ(input->lastError().code, PA_ERR_CONNECTIONREFUSED);
  EXPECT_EQ(input->lastError().text, text);
}

// A server that stops answering mid-take (stopped by SIGSTOP) holds the
// host's thread no longer than the time-out: the stop is traced with its
// cause, the take still ends with its event, and the control goes on.
TEST(PulseCaptureFrozenServer, AStoppedServerHoldsTheHostNoLongerThanTheTimeOut) {
  // Declared first so that it is destroyed last: the daemon is stopped by `restore` while the
  // folder with its files still exists.
  TempFolder folder;
  const std::string script = QUILLO_PULSE_DAEMON_SCRIPT;
  ASSERT_EQ(std::system((script + " start " + folder.text()).c_str()), 0);
  // Stays 0 if the file is missing or unreadable. The check that follows matters, because kill
  // with 0 would signal the test's own process group.
  pid_t daemon = 0;
  std::ifstream(folder / "daemon.pid") >> daemon;
  ASSERT_GT(daemon, 0);
  const std::string server = std::getenv("PULSE_SERVER") ? std::getenv("PULSE_SERVER") : "";
  setenv("PULSE_SERVER", ("unix:" + folder / "native").c_str(), 1);
  struct Restore {
    std::string value, script, folder;
    pid_t daemon;
    ~Restore() {
      // A stopped process doesn't act on an ordinary termination signal until it is continued, so
      // this comes before the stop script. Sending it to a daemon that is already running does no
      // harm.
      kill(daemon, SIGCONT);
      std::system((script + " stop " + folder).c_str());
      setenv("PULSE_SERVER", value.c_str(), 1);
    }
  } restore{server, script, folder.text(), daemon};

  EventLog log;
  control::CQuilloCtrl control(log, platform::makeWaveIn("pulse"));
  control.StartRecord(0);
  // Gives the recording time to connect and start, so that the freeze hits a running take and not
  // an opening one.
  platform::Apartment::current().runUntil([] { return false; }, std::chrono::milliseconds(500));
  ASSERT_EQ(control.recordingFault(), "");
  ASSERT_EQ(kill(daemon, SIGSTOP), 0);
  ::testing::internal::CaptureStderr();
  const auto started = std::chrono::steady_clock::now();
  control.StopRecord();
  const auto took = std::chrono::steady_clock::now() - started;
  const std::string traced = ::testing::internal::GetCapturedStderr();
  // Woken before the checks, so that the control is later destroyed against a server that answers,
  // whatever the checks find.
  kill(daemon, SIGCONT);

  // The 2000 ms on top of the time-out are slack for a busy machine.
  EXPECT_LT(took, std::chrono::milliseconds(platform::pulseTimeoutMs() + 2000));
  EXPECT_NE(traced.find("Cannot stop recording: the audio server did not answer within " +
                        std::to_string(platform::pulseTimeoutMs()) + " ms"),
            std::string::npos)
      << traced;
  EXPECT_FALSE(control.recording());
  ASSERT_TRUE(platform::Apartment::current().runUntil([&] { return log.count(control::kEventEndReco) == 1; },
                                                     std::chrono::seconds(5)));
}

}  // namespace
}  // namespace quillo::testing
