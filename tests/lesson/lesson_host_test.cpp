// The lesson host as a learner runs it: a process, its report, its files.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/support/temp_folder.h"
#include "tests/support/x_server.h"
#include <thread>

namespace {

// Every file of this program, the registry that names the module included,
// lives in a folder of its own: runs of other builds on the machine neither
// see nor replace them.
const quillo::testing::TempFolder kPrivateTemp;
const bool kTempSet = setenv("TEST_TMPDIR", kPrivateTemp.text().c_str(), 1) == 0;

struct ProcessRun {
  int status = -1;
  std::string out;
};

ProcessRun run(const std::string& command) {
  // A registry of the test's own: the host registers the built module in it.
  setenv("QUILLO_REGISTRY", (::testing::TempDir() + "/lesson-registry").c_str(), 1);
  ProcessRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int s = pclose(p);
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}

std::string outFolder(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/lesson-" + name;
  std::filesystem::remove_all(dir);
  return dir;
}

nlohmann::json jsonOf(const ProcessRun& r) {
  const auto start = r.out.find('{');
  EXPECT_NE(start, std::string::npos) << r.out;
  return nlohmann::json::parse(r.out.substr(start == std::string::npos ? 0 : start));
}

const std::string kHost = QUILLO_LESSON_HOST;
const std::string kSamples = QUILLO_LESSON_SAMPLES;

TEST(LessonHost, SampleLessonHearsTheSentencesAndFindsTheWrongWord) {
  unsetenv("DISPLAY");
  const std::string out = outFolder("sample");
  const ProcessRun r = run(kHost + " --json --out " + out);
  ASSERT_EQ(r.status, 0) << r.out;
  const auto report = jsonOf(r);
  const auto& ex = report["exercises"];
  ASSERT_EQ(ex.size(), 3u);

  // Sentences are counted from 1, as the text report shows them.
  EXPECT_EQ(ex[0]["sentence"], 1);
  EXPECT_GT(ex[0]["score"].get<int>(), 0);

  // "I would like a cup of tea" was said as "... of milk".
  EXPECT_EQ(ex[1]["sentence"], 1);
  const auto& words = ex[1]["words"];
  ASSERT_EQ(words.size(), 7u);
  int others = 100;
  for (int i = 0; i < 6; ++i) others = std::min(others, words[i]["score"].get<int>());
  EXPECT_LT(words[6]["score"].get<int>() + 15, others) << words.dump();

  EXPECT_TRUE(ex[2].contains("comparison")) << ex[2].dump();
  for (const auto& e : ex) {
    EXPECT_TRUE(std::filesystem::file_size(e["picture"].get<std::string>()) > 1000);
    EXPECT_TRUE(std::filesystem::exists(e["take_file"].get<std::string>()));
    EXPECT_TRUE(std::filesystem::exists(e["mp3_file"].get<std::string>()));
    EXPECT_TRUE(std::filesystem::exists(e["snapshot"].get<std::string>()));
  }
}

TEST(LessonHost, MalformedLessonGivesStatus2AndNamesTheFault) {
  const std::string path = ::testing::TempDir() + "/malformed.json";
  std::ofstream(path) << R"({"exercises": [{"sentences": ["a", 7]}]})";
  const ProcessRun r = run(kHost + " " + path);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find(path + ": exercises[0].sentences[1]: must be a text"), std::string::npos) << r.out;
}

}  // namespace

namespace {

std::string writeLesson(const std::string& name, const std::string& takeField) {
  const std::string path = ::testing::TempDir() + "/" + name + ".json";
  std::ofstream(path) << R"J({"title": "one", "exercises": [{"title": "Greeting",
      "sentences": ["Good morning how are you today", "See you tomorrow", "Thank you very much"],)J"
                      << takeField << R"J( "record_ms": 4000}]})J";
  return path;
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
    std::system(("paplay " + kSamples + "/good-morning.wav").c_str());
  });
  const ProcessRun r = run(kHost + " " + lesson + " --json --no-play --out " + outFolder("pulse"));
  speaker.join();
  ASSERT_EQ(r.status, 0) << r.out;
  const auto report = jsonOf(r);
  EXPECT_EQ(report["exercises"][0]["sentence"], 1) << r.out;
  EXPECT_GT(report["exercises"][0]["score"].get<int>(), 0) << r.out;
}

// With a display the control shows itself in a window while it records.
TEST(LessonHostWindow, TheWindowShowsTheControl) {
  quillo::testing::XServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  const std::string lesson = writeLesson("window", R"J( "take": ")J" + kSamples + R"J(/good-morning.wav",)J");
  const std::string out = outFolder("window");
  FILE* host = popen((kHost + " " + lesson + " --no-play --json --out " + out + " >/dev/null 2>&1").c_str(), "r");
  ASSERT_TRUE(host);
  // Wait for the window, then take its picture while the recording runs.
  const std::string shot = out + "-window.ppm";
  bool captured = false;
  for (int i = 0; i < 60 && !captured; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const ProcessRun id = run("xwininfo -name Quillo | awk '/Window id:/ {print $4}'");
    if (id.status != 0 || id.out.rfind("0x", 0) != 0) continue;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));  // a few blocks painted
    captured = run("(xwd -silent -id " + id.out.substr(0, id.out.find('\n')) + " | xwdtopnm > " + shot + ")").status == 0;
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

}  // namespace

namespace {

// A lesson of one exercise with the given fields besides its sentences.
std::string lessonWith(const std::string& name, const std::string& fields) {
  const std::string path = ::testing::TempDir() + "/faulty-" + name + ".json";
  std::ofstream(path) << R"J({"title": "faulty", "exercises": [{"title": "Greeting",
      "sentences": ["Good morning how are you today"], "record_ms": 1500)J"
                      << (fields.empty() ? "" : ", ") << fields << "}]}";
  return path;
}

std::string badTake() {
  const std::string path = ::testing::TempDir() + "/bits13-take.wav";
  std::ifstream in(kSamples + "/good-morning.wav", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes[34] = 13;  // bits per sample
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

struct FaultyLesson {
  const char* what;
  std::string fields;   // the exercise's fields
  std::string options;  // more options for the host
  std::string audio;    // QUILLO_AUDIO when not the take ("" to leave it unset)
  int status;
  std::string message;  // a line the host prints
};

// Each fault the host can meet is named, with the file and why, and none
// passes as success. Checked before recording: exit 2; an exercise that
// fails: exit 1 after the report.
TEST(LessonHost, EveryFaultOfALessonIsNamedAndFailsTheRun) {
  unsetenv("DISPLAY");
  const std::string good = kSamples + "/good-morning.wav";
  const std::string missing = ::testing::TempDir() + "/no-such-take.wav";
  const std::string fifo = ::testing::TempDir() + "/lesson-take.fifo";
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string plainFile = ::testing::TempDir() + "/lesson-plain-file";
  std::ofstream(plainFile) << "x";
  const std::string take13 = badTake();
  const FaultyLesson cases[] = {
      {"misspelt take", "\"take\": \"" + missing + "\"", "", "", 2,
       "quillo-lesson: {lesson}: exercises[0].take: " + missing + ": No such file or directory"},
      {"take is a FIFO", "\"take\": \"" + fifo + "\"", "", "", 2,
       "quillo-lesson: {lesson}: exercises[0].take: " + fifo + ": not a regular file"},
      {"missing --input", "", "--input " + missing, "", 2,
       "quillo-lesson: --input: " + missing + ": No such file or directory"},
      {"missing reference", "\"take\": \"" + good + "\", \"reference\": \"" + missing + "\"", "", "", 2,
       "quillo-lesson: {lesson}: exercises[0].reference: " + missing + ": No such file or directory"},
      {"unwritable output folder", "\"take\": \"" + good + "\"", "--out " + plainFile + "/out", "", 2,
       "quillo-lesson: --out: " + plainFile + "/out: Not a directory"},
      {"malformed take", "\"take\": \"" + take13 + "\"", "", "", 1,
       "  cannot record: " + take13 + ": 13 bits per sample"},
      {"no audio server", "", "", "pulse", 1,
       "  cannot record: cannot connect to the audio server: Connection refused"},
      {"16 kHz reference", "\"take\": \"" + good + "\", \"reference\": \"" + good + "\"", "", "", 1,
       "  against the reference: " + good +
           " is 16000 Hz, 1 channel, 16 bits, format tag 1; the comparison takes 8000 Hz mono 16-bit PCM"},
      {"unreachable reference", "\"take\": \"" + good + "\", \"reference\": \"http://127.0.0.1:1/teacher.wav\"", "", "",
       1,
       "  against the reference: cannot download http://127.0.0.1:1/teacher.wav: "},
  };
  const std::string server = std::getenv("PULSE_SERVER") ? std::getenv("PULSE_SERVER") : "";
  for (const FaultyLesson& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string lesson = lessonWith(std::to_string(&c - cases), c.fields);
    if (c.audio.empty()) {
      unsetenv("QUILLO_AUDIO");
    } else {
      setenv("QUILLO_AUDIO", c.audio.c_str(), 1);
      setenv("PULSE_SERVER", ("unix:" + ::testing::TempDir() + "/no-server/native").c_str(), 1);
    }
    std::string options = c.options.find("--out") == std::string::npos ? " --out " + outFolder("faulty") : "";
    const auto started = std::chrono::steady_clock::now();
    const ProcessRun r = run(kHost + " " + lesson + " --no-play " + c.options + options);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    setenv("PULSE_SERVER", server.c_str(), 1);
    EXPECT_EQ(r.status, c.status) << r.out;
    std::string message = c.message;
    if (const size_t at = message.find("{lesson}"); at != std::string::npos) message.replace(at, 8, lesson);
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
    // Nothing waits for a recording that cannot be made.
    EXPECT_LT(seconds, 15.0);
  }
  unsetenv("QUILLO_AUDIO");
  unlink(fifo.c_str());
}

}  // namespace

namespace {

std::set<uint32_t> coloursOfPng(const std::string& path) {
  std::set<uint32_t> colours;
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int y = 0; y < cairo_image_surface_get_height(picture); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(picture); ++x)
        colours.insert(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
  }
  cairo_surface_destroy(picture);
  return colours;
}

// The meter panel in the host's readable colours, or in the control's own
// when the lesson asks for its built-in labels.
TEST(LessonHost, TheMeterPanelTakesTheHostsColoursUnlessTheLessonKeepsTheBuiltInOnes) {
  unsetenv("DISPLAY");
  struct Case {
    const char* labels;
    uint32_t progress, other;
  } cases[] = {{"", 0x008000, 0x00FF00}, {R"("display_labels": "built-in",)", 0x00FF00, 0x008000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels);
    const std::string lesson = ::testing::TempDir() + "/meters.json";
    std::ofstream(lesson) << "{" << c.labels << R"J( "exercises": [{"sentences": ["Good morning how are you today"],
        "take": ")J" << kSamples << R"J(/good-morning.wav", "record_ms": 2000, "display": "meters"}]})J";
    const std::string out = outFolder("meters");
    const ProcessRun r = run(kHost + " " + lesson + " --json --no-play --out " + out);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto colours = coloursOfPng(out + "/exercise-1-display.png");
    EXPECT_TRUE(colours.count(c.progress)) << "no progress bar in " << std::hex << c.progress;
    EXPECT_FALSE(colours.count(c.other));
  }
}

}  // namespace

namespace {

// Each exercise's steps and result come before the next exercise starts; a
// single sentence is asked for in one line.
TEST(LessonHost, TheLearnerIsToldEachStepAndEachResultAsItComes) {
  unsetenv("DISPLAY");
  setenv("QUILLO_AUDIO_OUT", "null", 1);
  const std::string lesson = ::testing::TempDir() + "/steps.json";
  std::ofstream(lesson) << R"J({"title": "steps", "exercises": [
      {"title": "First", "sentences": ["Good morning how are you today"], "take": ")J" << kSamples
                        << R"J(/good-morning.wav", "record_ms": 3000},
      {"title": "Second", "sentences": ["Good morning how are you today", "See you tomorrow"], "take": ")J"
                        << kSamples << R"J(/good-morning.wav", "record_ms": 3000}]})J";
  const ProcessRun r = run(kHost + " " + lesson + " --out " + outFolder("steps"));
  unsetenv("QUILLO_AUDIO_OUT");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string steps[] = {"\nFirst\n",
                               "  say \"Good morning how are you today\"\n",
                               "  recording\n",
                               "  playing back your take\n",
                               "  best match: \"Good morning how are you today\"  score ",
                               "\nSecond\n",
                               "  say one of these sentences:\n    1. \"Good morning how are you today\"\n    2. \"See you tomorrow\"\n",
                               "  recording\n",
                               "  playing back your take\n",
                               "  best match: sentence 1 of 2, \"Good morning how are you today\"  score ",
                               "\npictures and takes are in "};
  size_t at = 0;
  for (const std::string& step : steps) {
    const size_t found = r.out.find(step, at);
    ASSERT_NE(found, std::string::npos) << "\"" << step << "\" not after byte " << at << " of\n" << r.out;
    at = found + step.size();
  }
}

// A learner speaking into the microphone is counted in.
TEST(LessonHostPulse, ALiveRecordingIsCountedIn) {
  unsetenv("DISPLAY");
  unsetenv("QUILLO_AUDIO");
  const ProcessRun r = run(kHost + " " + writeLesson("countdown", "") + " --no-play --out " + outFolder("countdown"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("  recording in 3 2 1 ... speak now\n"), std::string::npos) << r.out;
}

}  // namespace
