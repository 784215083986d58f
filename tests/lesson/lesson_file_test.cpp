/*
 * Writes small lesson files into the test framework's temporary folder and reads them back with
 * readLesson, checking the values of good lessons and the messages of faulty ones. The path a
 * lesson is written to is also what the expectations are built from: resolved file names must lie
 * beside it and fault messages must begin with it. The faulty lessons share one file name, so each
 * has to be written just before it is read.
 */
#include "hosts/lesson/lesson_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace quillo::lesson {
namespace {

namespace fs = std::filesystem;

// The file `name` in the test's temporary folder, by the platform's own path.
fs::path temporary(const std::string& name) { return fs::path(::testing::TempDir()) / name; }

// Replaces an earlier file of the same name. The stream is a temporary, closed at the end of its
// statement, so the whole text is on disk before the path is returned.
std::string write(const std::string& name, const std::string& text) {
  const std::string path = temporary(name).string();
  std::ofstream(path) << text;
  return path;
}

TEST(LessonFile, ReadsExercisesAndResolvesTheirFilesBesideTheLesson) {
  // An absolute path, which must come back unchanged. The test creates neither this file nor
  // x.wav, so reading a lesson must not depend on its recordings being there.
  const std::string full = temporary("abs").string() + char(fs::path::preferred_separator) + "r.wav";
  const std::string path = write("good.json", R"J({"title": "T", "exercises": [
      {"sentences": ["a b", "c"], "intonation": [1, -1], "take": "x.wav", "reference": "http://h/r.wav",
       "record_ms": 2000, "display": "waveform"},
      {"title": "G", "grammar": true, "sentences": ["a(AH)"], "reference": )J" + nlohmann::json(full).dump() + "}]}");
  const Lesson l = readLesson(path);
  ASSERT_EQ(l.exercises.size(), 2u);
  const auto& a = l.exercises[0];
  EXPECT_EQ(a.sentences, (std::vector<std::string>{"a b", "c"}));
  EXPECT_EQ(a.intonation, (std::vector<float>{1, -1}));
  // A relative name is resolved against the lesson's folder, not the working folder, while the URL
  // below stays as written.
  EXPECT_EQ(a.take, temporary("x.wav").string());
  EXPECT_EQ(a.reference, "http://h/r.wav");
  EXPECT_EQ(a.recordMs, 2000);
  EXPECT_TRUE(a.waveform);
  EXPECT_TRUE(l.exercises[1].grammar);
  EXPECT_EQ(l.exercises[1].reference, full);
  // The second exercise gives no record_ms, so this is the default.
  EXPECT_EQ(l.exercises[1].recordMs, 5000);
  EXPECT_FALSE(l.builtInLabels);
  EXPECT_TRUE(readLesson(write("labels.json", R"J({"display_labels": "built-in", "exercises": [{"sentences": ["a"]}]})J"))
                  .builtInLabels);
}

TEST(LessonFile, FaultsNameTheFileThePlaceAndWhatIsWrong) {
  // Each message is a fragment to be found anywhere in the text. Places count from 0, so
  // sentences[1] is the second sentence.
  struct Case { const char* text; const char* message; } cases[] = {
      {"{\"exercises\": [", "byte "},
      {"[]", "top level: must be an object"},
      {"{}", "top level: \"exercises\" is missing"},
      {R"J({"exercises": []})J", "exercises: must be a non-empty list"},
      {R"J({"exercises": [{}]})J", "exercises[0]: \"sentences\" is missing"},
      {R"J({"exercises": [{"sentences": ["a","b","c","d","e"]}]})J", "exercises[0].sentences: must be a list of one to four texts"},
      {R"J({"exercises": [{"sentences": ["a", 3]}]})J", "exercises[0].sentences[1]: must be a text"},
      {R"J({"exercises": [{"sentences": ["a"], "intonation": [1, 2]}]})J", "exercises[0].intonation: must be a list of numbers, one per sentence"},
      {R"J({"exercises": [{"sentences": ["a"], "record_ms": 500}]})J", "exercises[0].record_ms: must be a whole number"},
      {R"J({"exercises": [{"sentences": ["a"], "display": "big"}]})J", "exercises[0].display: must be \"waveform\" or \"meters\""},
      {R"J({"exercises": [{"sentences": ["a"], "sentence": "a"}]})J", "exercises[0].sentence: unknown field"},
      {R"J({"display_labels": "chinese", "exercises": [{"sentences": ["a"]}]})J", "display_labels: must be \"english\" or \"built-in\""},
  };
  for (const auto& c : cases) {
    const std::string path = write("bad.json", c.text);
    try {
      readLesson(path);
      // Reached only when nothing was thrown; without it an accepted faulty lesson would pass
      // unnoticed. The loop goes on to the next case.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LessonError& e) {
      const std::string what = e.what();
      // With a start position of 0, rfind can match only at the very beginning, so this checks a
      // prefix.
      EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  // A file that cannot be opened must raise the same error type as a malformed one.
  EXPECT_THROW(readLesson(temporary("nonexistent").string() + "/lesson.json"), LessonError);
}

}  // namespace
}  // namespace quillo::lesson
