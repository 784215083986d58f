// The lesson host on Linux: recording from the PulseAudio server, its window
// on an X display, a FIFO named as the take.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "tests/lesson/host_run.h"
#include "tests/support/x_server.h"

namespace quillo::lesson::testing {
namespace {

std::string writeLesson(const std::string& name, const std::string& takeField) {
  const std::string path = privatePath(name + ".json");
  std::ofstream(path) << R"J({"title": "one", "exercises": [{"title": "Greeting",
      "sentences": ["Good morning how are you today", "See you tomorrow", "Thank you very much"],)J"
                      << takeField << R"J( "record_ms": 4000}]})J";
  return path;
}

// What a shell command prints, and its status.
HostRun shell(const std::string& command) {
  HostRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int s = pclose(p);
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}

// The learner speaks into the real audio server: the sample is played into
// the null sink while the host records from its monitor.
TEST(LessonHostPulse, ALessonRecordedFromTheAudioServerHearsTheSentence) {
  ASSERT_TRUE(std::getenv("PULSE_SERVER"));
  unsetenv("DISPLAY");
  unsetenv("QUILLO_AUDIO");
  const std::string lesson = writeLesson("pulse", "");
  std::thread speaker([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    std::system(("paplay " + sample("good-morning.wav")).c_str());
  });
  const HostRun r = runHost({lesson, "--json", "--no-play", "--out", outFolder("pulse")});
  speaker.join();
  ASSERT_EQ(r.status, 0) << r.said;
  const auto report = jsonOf(r);
  EXPECT_EQ(report["exercises"][0]["sentence"], 1) << r.said;
  EXPECT_GT(report["exercises"][0]["score"].get<int>(), 0) << r.said;
}

// A learner speaking into the microphone is counted in.
TEST(LessonHostPulse, ALiveRecordingIsCountedIn) {
  unsetenv("DISPLAY");
  unsetenv("QUILLO_AUDIO");
  const HostRun r = runHost({writeLesson("countdown", ""), "--no-play", "--out", outFolder("countdown")});
  EXPECT_EQ(r.status, 0) << r.said;
  EXPECT_NE(r.said.find("  recording in 3 2 1 ... speak now\n"), std::string::npos) << r.said;
}

// With a display the control shows itself in a window while it records.
TEST(LessonHostWindow, TheWindowShowsTheControl) {
  quillo::testing::XServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  const std::string lesson = writeLesson("window", R"J( "take": ")J" + sample("good-morning.wav") + R"J(",)J");
  const std::string out = outFolder("window");
  FILE* host = popen((kHost + " " + lesson + " --no-play --json --out " + out + " >/dev/null 2>&1").c_str(), "r");
  ASSERT_TRUE(host);
  // Wait for the window, then take its picture while the recording runs.
  const std::string shot = out + "-window.ppm";
  bool captured = false;
  for (int i = 0; i < 60 && !captured; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const HostRun id = shell("xwininfo -name Quillo | awk '/Window id:/ {print $4}'");
    if (id.status != 0 || id.out.rfind("0x", 0) != 0) continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // a few blocks painted
    captured = shell("(xwd -silent -id " + id.out.substr(0, id.out.find('\n')) + " | xwdtopnm > " + shot + ")").status == 0;
  }
  pclose(host);
  unsetenv("DISPLAY");
  ASSERT_TRUE(captured) << "no window named Quillo appeared";
  // A P6 picture of the meter panel: white, with the host's dark green and blue bars.
  std::ifstream in(shot, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, max = 0;
  in >> magic >> width >> height >> max;
  in.get();
  std::vector<unsigned char> pixels(size_t(width) * height * 3);
  in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
  ASSERT_EQ(magic, "P6");
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 200);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < pixels.size(); i += 3) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_TRUE(colours.count(0xFFFFFF)) << "no white panel";
  EXPECT_TRUE(colours.count(0x008000)) << "no progress bar in the host's colour";
  EXPECT_GE(colours.size(), 3u);
}

// A FIFO named as the take is refused, not waited on; a lesson that records
// from an audio server that is not there fails with the server's cause.
TEST(LessonHost, AFifoTakeAndAMissingAudioServerFailTheRun) {
  unsetenv("DISPLAY");
  const std::string fifo = privatePath("lesson-take.fifo");
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const FaultyLesson cases[] = {
      {"take is a FIFO", "\"take\": \"" + fifo + "\"", {}, "", 2,
       "quillo-lesson: {lesson}: exercises[0].take: " + fifo + ": not a regular file"},
      {"no audio server", "", {}, "pulse", 1,
       "  cannot record: cannot connect to the audio server: Connection refused"},
  };
  const std::string server = std::getenv("PULSE_SERVER") ? std::getenv("PULSE_SERVER") : "";
  setenv("PULSE_SERVER", ("unix:" + privatePath("no-server") + "/native").c_str(), 1);
  for (const FaultyLesson& c : cases) expectFault(c, "posix-" + std::to_string(&c - cases));
  setenv("PULSE_SERVER", server.c_str(), 1);
  unlink(fifo.c_str());
}

}  // namespace
}  // namespace quillo::lesson::testing
