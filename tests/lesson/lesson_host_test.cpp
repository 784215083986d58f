// The lesson host as a learner runs it: a process, its report, its files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "tests/lesson/host_run.h"
#include "tests/support/png_picture.h"

namespace quillo::lesson::testing {
namespace {

using quillo::testing::setEnvironment;
using quillo::testing::unsetEnvironment;

// No lesson is named on the command line, so the host runs its own sample lesson.
TEST(LessonHost, SampleLessonHearsTheSentencesAndFindsTheWrongWord) {
  // Without DISPLAY the host has no X display to open a window on.
  unsetEnvironment("DISPLAY");
  const HostRun r = runHost({"--json", "--out", outFolder("sample")});
  ASSERT_EQ(r.status, 0) << r.said;
  const auto report = jsonOf(r);
  const auto& ex = report["exercises"];
  // This must hold before the lines below index the list: reading past the end of a constant JSON
  // array is undefined, not an error.
  ASSERT_EQ(ex.size(), 3u);

  // Sentences are counted from 1, as the text report shows them.
  EXPECT_EQ(ex[0]["sentence"], 1);
  EXPECT_GT(ex[0]["score"].get<int>(), 0);

  // "I would like a cup of tea" was said as "... of milk".
  EXPECT_EQ(ex[1]["sentence"], 1);
  const auto& words = ex[1]["words"];
  ASSERT_EQ(words.size(), 7u);
  // Finds the lowest score among the first six words; the seventh, "tea", must be more than 15
  // below it. If the lowest is 60, then 44 passes (59 < 60) and 45 does not (60 < 60).
  int others = 100;
  for (int i = 0; i < 6; ++i) others = std::min(others, words[i]["score"].get<int>());
  EXPECT_LT(words[6]["score"].get<int>() + 15, others) << words.dump();

  EXPECT_TRUE(ex[2].contains("comparison")) << ex[2].dump();
  for (const auto& e : ex) {
    // A bare existence check would accept an empty picture, so a size is asked for. If the file is
    // missing, file_size throws and the test fails.
    EXPECT_TRUE(std::filesystem::file_size(e["picture"].get<std::string>()) > 1000);
    EXPECT_TRUE(std::filesystem::exists(e["take_file"].get<std::string>()));
    EXPECT_TRUE(std::filesystem::exists(e["mp3_file"].get<std::string>()));
    EXPECT_TRUE(std::filesystem::exists(e["snapshot"].get<std::string>()));
  }
}

TEST(LessonHost, MalformedLessonGivesStatus2AndNamesTheFault) {
  const std::string path = privatePath("malformed.json");
  // The stream is closed at the end of this statement, before the host starts and reads the file.
  std::ofstream(path) << R"({"exercises": [{"sentences": ["a", 7]}]})";
  const HostRun r = runHost({path});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.said.find(path + ": exercises[0].sentences[1]: must be a text"), std::string::npos) << r.said;
}

// Copies a sample and changes one header byte. In a plain WAV header bytes 34 and 35 hold the bits
// per sample, low byte first, so 16 becomes 13 and the rest stays as it was. The file exists and
// can be opened, so the fault shows only when the take is used, which is why its case expects
// status 1 and not 2.
std::string badTake() {
  const std::string path = privatePath("bits13-take.wav");
  std::ifstream in(sample("good-morning.wav"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes[34] = 13;  // bits per sample
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// Each fault the host can meet is named, with the file and why, and none
// passes as success. Checked before recording: exit 2; an exercise that
// fails: exit 1 after the report.
TEST(LessonHost, EveryFaultOfALessonIsNamedAndFailsTheRun) {
  unsetEnvironment("DISPLAY");
  const std::string good = sample("good-morning.wav");
  const std::string missing = privatePath("no-such-take.wav");
  const std::string plainFile = privatePath("lesson-plain-file");
  // A regular file where a folder would be needed: the output path below it cannot be created, and
  // the system's cause is "not a directory".
  std::ofstream(plainFile) << "x";
  const std::string take13 = badTake();
  const std::string underFile = plainFile + "/out";
  // Each case gives a label, the exercise's fields, extra options, the audio setting, the status
  // and the message. Faults with status 2 carry the program's name, and those with status 1 are
  // indented lines of the report. expectFault adds an --out of its own only where the case has
  // none, so the unwritable folder is really the one used. The 16 kHz case uses the good take as
  // its own reference: fine to record from, but refused by the 8000 Hz comparison. The download
  // message stops before the cause, so that text is left open.
  const FaultyLesson cases[] = {
      {"misspelt take", "\"take\": " + jsonText(missing), {}, "", 2,
       "quillo-lesson: {lesson}: exercises[0].take: " + missing + ": " + noSuchFileText()},
      {"missing --input", "", {"--input", missing}, "", 2,
       "quillo-lesson: --input: " + missing + ": " + noSuchFileText()},
      {"missing reference", "\"take\": " + jsonText(good) + ", \"reference\": " + jsonText(missing), {}, "", 2,
       "quillo-lesson: {lesson}: exercises[0].reference: " + missing + ": " + noSuchFileText()},
      {"unwritable output folder", "\"take\": " + jsonText(good), {"--out", underFile}, "", 2,
       "quillo-lesson: --out: " + underFile + ": " + std::make_error_code(std::errc::not_a_directory).message()},
      {"malformed take", "\"take\": " + jsonText(take13), {}, "", 1,
       "  cannot record: " + take13 + ": 13 bits per sample"},
      {"16 kHz reference", "\"take\": " + jsonText(good) + ", \"reference\": " + jsonText(good), {}, "", 1,
       "  against the reference: " + good +
           " is 16000 Hz, 1 channel, 16 bits, format tag 1; the comparison takes 8000 Hz mono 16-bit PCM"},
      {"unreachable reference", "\"take\": " + jsonText(good) + ", \"reference\": \"http://127.0.0.1:1/teacher.wav\"",
       {}, "", 1, "  against the reference: cannot download http://127.0.0.1:1/teacher.wav: "},
  };
  // The loop variable is a reference, so subtracting the array's start gives the case's index. It
  // goes into the lesson's file name: the first case writes faulty-0.json.
  for (const FaultyLesson& c : cases) expectFault(c, std::to_string(&c - cases));
}

// The meter panel in the host's readable colours, or in the control's own
// when the lesson asks for its built-in labels.
TEST(LessonHost, TheMeterPanelTakesTheHostsColoursUnlessTheLessonKeepsTheBuiltInOnes) {
  unsetEnvironment("DISPLAY");
  // The two cases swap the same pair of colours, so each checks that its own is present and the
  // other's absent. The labels text is pasted in front of "exercises", hence its trailing comma.
  struct Case {
    const char* labels;
    uint32_t progress, other;
  } cases[] = {{"", 0x008000, 0x00FF00}, {R"("display_labels": "built-in",)", 0x00FF00, 0x008000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels);
    const std::string lesson = privatePath("meters.json");
    std::ofstream(lesson) << "{" << c.labels << R"J( "exercises": [{"sentences": ["Good morning how are you today"],
        "take": )J" << jsonText(sample("good-morning.wav")) << R"J(, "record_ms": 2000, "display": "meters"}]})J";
    // outFolder deletes what the previous case left under this name, so the picture read below
    // cannot be an old one.
    const std::string out = outFolder("meters");
    const HostRun r = runHost({lesson, "--json", "--no-play", "--out", out});
    ASSERT_EQ(r.status, 0) << r.said;
    quillo::testing::PngPicture picture;
    ASSERT_TRUE(quillo::testing::readPng((std::filesystem::path(out) / "exercise-1-display.png").string(), picture));
    // The set keeps each distinct colour once, so a single pixel of exactly that value is enough
    // to count, and a single one of the other colour is enough to fail.
    const std::set<uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
    EXPECT_TRUE(colours.count(c.progress)) << "no progress bar in " << std::hex << c.progress;
    EXPECT_FALSE(colours.count(c.other));
  }
}

// Each exercise's steps and result come before the next exercise starts; a
// single sentence is asked for in one line.
TEST(LessonHost, TheLearnerIsToldEachStepAndEachResultAsItComes) {
  unsetEnvironment("DISPLAY");
  // This run leaves out --no-play because the playback lines are among the steps expected. The
  // host process gets the setting through its environment.
  setEnvironment("QUILLO_AUDIO_OUT", "null");
  const std::string lesson = privatePath("steps.json");
  const std::string take = jsonText(sample("good-morning.wav"));
  std::ofstream(lesson) << R"J({"title": "steps", "exercises": [
      {"title": "First", "sentences": ["Good morning how are you today"], "take": )J" << take
                        << R"J(, "record_ms": 3000},
      {"title": "Second", "sentences": ["Good morning how are you today", "See you tomorrow"], "take": )J"
                        << take << R"J(, "record_ms": 3000}]})J";
  const HostRun r = runHost({lesson, "--out", outFolder("steps")});
  // Cleared before the first assertion, which would leave the test on failure and let the setting
  // reach later tests.
  unsetEnvironment("QUILLO_AUDIO_OUT");
  ASSERT_EQ(r.status, 0) << r.said;
  // The two exercises differ in wording: one sentence is asked for and reported by itself, while
  // two are listed with numbers and reported as "sentence 1 of 2". The result lines stop before
  // the score, so its value is left open.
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
  // Each search starts where the last match ended, so the texts must come in this order and a
  // repeated one needs its own occurrence. The second "  recording" is looked for only after
  // "Second" and its sentences, and the first exercise's line cannot satisfy it.
  size_t at = 0;
  for (const std::string& step : steps) {
    const size_t found = r.said.find(step, at);
    ASSERT_NE(found, std::string::npos) << "\"" << step << "\" not after byte " << at << " of\n" << r.said;
    at = found + step.size();
  }
}

}  // namespace
}  // namespace quillo::lesson::testing
