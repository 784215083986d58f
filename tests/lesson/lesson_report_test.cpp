// What the lesson report tells the learner beside the numbers, and the
// report picture's time span.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "hosts/lesson/report_picture.h"
#include "hosts/lesson/result_notes.h"
#include "tests/support/png_picture.h"

namespace quillo::lesson {
namespace {

// The result keeps only a pointer to the exercise, so `x` must outlive it. Word texts repeat after
// four: a fifth score would belong to "I" again.
ExerciseResult scored(const Exercise& x, int32_t score, std::vector<int32_t> wordScores) {
  ExerciseResult r;
  r.exercise = &x;
  r.recorded = true;
  r.sentence = 0;
  r.score = score;
  r.said = "I would like tea";
  const char* texts[] = {"I", "would", "like", "tea"};
  for (size_t i = 0; i < wordScores.size(); ++i) r.words.push_back({texts[i % 4], wordScores[i], 0, 0, "MMM", ""});
  return r;
}

// `notes` is the exact number of notes, while `expected` holds only pieces of text searched for in
// all the notes joined together. One note may therefore satisfy several pieces: the case with a
// weak word close to the teacher expects 2 notes but 3 texts.
struct NoteCase {
  const char* what;
  int32_t score;
  std::vector<int32_t> words;
  int32_t accuracy;  // -1: no comparison
  std::vector<int32_t> referenceWords;
  int32_t intonation;  // -1: the lesson gives no intonation
  size_t notes;
  std::vector<std::string> expected;  // texts the notes hold
};

// The two lists of word scores are told apart by which word is low: in the case with both, 40
// marks "tea" against the given sentence and 20 marks "like" against the recording.
TEST(LessonNotes, EachApparentContradictionIsExplainedOnce) {
  const NoteCase cases[] = {
      {"all agree", 90, {90, 90, 90, 90}, -1, {}, -1, 0, {}},
      {"matched with a weak word", 86, {90, 90, 90, 40}, -1, {}, -1, 1,
       {"closest of the given ones, but the word scores check each word's sounds on their own: \"tea\" was probably"}},
      {"two weak words", 86, {90, 40, 90, 40}, -1, {}, -1, 1, {"\"would\" and \"tea\" were probably not said"}},
      {"matched but a low score", 40, {50, 50, 50, 50}, -1, {}, -1, 1, {"The sentence score (40) is low"}},
      {"close to the teacher, a weak word", 86, {90, 90, 90, 40}, 91, {100, 90, 20, 90}, -1, 2,
       {"\"tea\" was probably", "close overall (accuracy 91)",
        "mark \"tea\" against the given sentence, and \"like\" against the teacher's recording"}},
      {"close to the teacher, weak only against it", 86, {90, 90, 90, 90}, 91, {100, 90, 20, 90}, -1, 1,
       {"still mark \"like\" against the teacher's recording"}},
      {"words right, far from the teacher", 90, {90, 90, 90, 90}, 30, {90, 90, 90, 90}, -1, 1,
       {"not close to the teacher's recording (accuracy 30)"}},
      {"words right, the end did not move", 90, {90, 90, 90, 90}, -1, {}, 30, 1, {"it should be falling"}},
      {"words right, the end moved", 90, {90, 90, 90, 90}, -1, {}, 80, 0, {}},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Exercise x;
    x.sentences = {"I would like tea", "Where is the station"};
    // The matched sentence is number 0, so its -1 applies: the end should fall. A score of 30
    // brings a note, 80 none.
    if (c.intonation >= 0) x.intonation = {-1, 1};
    ExerciseResult r = scored(x, c.score, c.words);
    // The -1 that means "not given" must not reach the result as a score, so it becomes 0; the
    // exercise's empty intonation list is what says that none was asked for.
    r.intonation = std::max(c.intonation, 0);
    if (c.accuracy >= 0) {
      r.comparison.done = true;
      r.comparison.accuracy = c.accuracy;
      r.comparison.wordScores = c.referenceWords;
    }
    const auto notes = explainResult(r);
    // A wrong count ends the whole test here, so the cases after it do not run.
    ASSERT_EQ(notes.size(), c.notes) << ::testing::PrintToString(notes);
    std::string all;
    for (const auto& n : notes) all += n + "\n";
    for (const auto& e : c.expected) EXPECT_NE(all.find(e), std::string::npos) << all;
  }
}

TEST(LessonNotes, TheExpectedEndMovementIsTheMatchedSentences) {
  Exercise x;
  x.sentences = {"a", "b", "c"};
  ExerciseResult r = scored(x, 80, {80});
  // With no intonation in the exercise there is no movement to expect, and the text is empty.
  EXPECT_EQ(expectedEndMovement(r), "");
  x.intonation = {-1, 0.5f, 0};
  for (auto [sentence, movement] : {std::pair{0, "falling"}, {1, "rising"}, {2, "level"}}) {
    r.sentence = sentence;
    EXPECT_EQ(expectedEndMovement(r), movement);
  }
}

// The furthest right column of the waveform band holding the trace's dark grey.
int lastWaveColumn(const std::string& png) {
  quillo::testing::PngPicture picture;
  EXPECT_TRUE(quillo::testing::readPng(png, picture)) << png;
  // Stays -1 when no dark pixel is found, which is far outside the range the caller accepts.
  int last = -1;
  for (int y = 110; y < std::min(180, picture.height); ++y)  // above the zero line, which runs the whole width
    for (int x = 60; x < picture.width; ++x)
      if (const uint32_t p = picture.at(x, y); (p >> 16 & 0xFF) < 100 && (p >> 8 & 0xFF) < 100 && (p & 0xFF) < 110)
        last = std::max(last, x);
  return last;
}

// One second of speech followed by two of silence: the speech fills most of
// the width, not a third of it.
TEST(LessonPicture, TheSpeechFillsTheWidthAndTheQuietEndIsCut) {
  Exercise x;
  x.title = "t";
  x.sentences = {"I would like tea"};
  ExerciseResult r = scored(x, 86, {90, 90, 90, 40});
  // Both ends are inclusive: word 0 covers frames 0 to 24 and word 3 covers 75 to 99, so the
  // speech is 100 frames long.
  for (size_t i = 0; i < r.words.size(); ++i) r.words[i].firstFrame = 25 * i, r.words[i].lastFrame = 25 * i + 24;
  // Three seconds at 16000 samples each. The tone fills the first, which matches the words' 100
  // frames at 160 samples a frame. Were all 300 frames drawn, the trace would end near 60 + 920 /
  // 3, about 367, rather than near 796.
  r.samples.assign(48000, 0);
  for (size_t i = 0; i < 16000; ++i) r.samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.3));
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "picture.png").string();
  ASSERT_TRUE(drawReportPicture(r, path));
  // 100 of the 125 frames shown are speech: it ends near 60 + 920 * 0.8.
  EXPECT_NEAR(lastWaveColumn(path), 60 + 920 * 0.8, 10);
}

}  // namespace
}  // namespace quillo::lesson
