/*
 * Parses a lesson's JSON and turns it into a Lesson, refusing anything malformed with a
 * LessonError. readLesson handles the document and its top-level fields, then hands each exercise
 * to a Reader together with its place, such as "exercises[1]". That place grows on the way down,
 * so a message can name the exact field. The lesson's folder is worked out before the exercises
 * are read, because their relative paths are joined to it.
 */
#include "lesson_file.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/files.h"

namespace quillo::lesson {

namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Never returns, so the code after a failed check can rely on what was checked.
  [[noreturn]] void fail(const std::string& place, const std::string& what) const {
    throw LessonError(file_ + ": " + place + ": " + what);
  }

  // The result refers into the parsed document, which must outlive it.
  const json& member(const json& object, const std::string& place, const char* key) const {
    if (!object.contains(key)) fail(place, std::string("\"") + key + "\" is missing");
    return object.at(key);
  }

  std::string text(const json& v, const std::string& place) const {
    if (!v.is_string()) fail(place, "must be a text");
    return v.get<std::string>();
  }

  Exercise exercise(const json& e, const std::string& place, const std::string& folder) const {
    if (!e.is_object()) fail(place, "must be an object");
    static const char* known[] = {"title", "sentences", "grammar", "intonation", "reference", "take", "record_ms", "display"};
    // Unknown keys are refused, so a misspelt optional field gives an error instead of silently
    // leaving its default.
    for (const auto& [key, value] : e.items())
      if (std::find(std::begin(known), std::end(known), key) == std::end(known)) fail(place + "." + key, "unknown field");
    Exercise x;
    // An exercise without a title is called by its place, for example "exercises[0]".
    x.title = e.contains("title") ? text(e["title"], place + ".title") : place;
    const json& sentences = member(e, place, "sentences");
    if (!sentences.is_array() || sentences.empty() || sentences.size() > 4)
      fail(place + ".sentences", "must be a list of one to four texts");
    for (size_t i = 0; i < sentences.size(); ++i) {
      x.sentences.push_back(text(sentences[i], place + ".sentences[" + std::to_string(i) + "]"));
      // The size is in bytes, so a UTF-8 letter that takes two bytes counts twice.
      if (x.sentences.back().size() > 1023) fail(place + ".sentences[" + std::to_string(i) + "]", "longer than 1023 bytes");
    }
    if (e.contains("grammar")) {
      if (!e["grammar"].is_boolean()) fail(place + ".grammar", "must be true or false");
      x.grammar = e["grammar"].get<bool>();
    }
    if (e.contains("intonation")) {
      const json& v = e["intonation"];
      // Compared with the sentences read above, so this block has to stay after them.
      if (!v.is_array() || v.size() != x.sentences.size())
        fail(place + ".intonation", "must be a list of numbers, one per sentence");
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fail(place + ".intonation[" + std::to_string(i) + "]", "must be a number");
        x.intonation.push_back(v[i].get<float>());
      }
    }
    if (e.contains("reference")) x.reference = resolve(text(e["reference"], place + ".reference"), folder);
    if (e.contains("take")) x.take = resolve(text(e["take"], place + ".take"), folder);
    if (e.contains("record_ms")) {
      const json& v = e["record_ms"];
      // The type is tested first, so get runs only on an integer. Both bounds are exclusive: 1001
      // and 609999 pass, 1000 and 610000 do not. Whatever passes fits the int32_t below.
      if (!v.is_number_integer() || v.get<int64_t>() <= 1000 || v.get<int64_t>() >= 610000)
        fail(place + ".record_ms", "must be a whole number of milliseconds above 1000 and below 610000");
      x.recordMs = v.get<int32_t>();
    }
    if (e.contains("display")) {
      const std::string mode = text(e["display"], place + ".display");
      if (mode != "waveform" && mode != "meters") fail(place + ".display", "must be \"waveform\" or \"meters\"");
      x.waveform = mode == "waveform";
    }
    return x;
  }

  static std::string resolve(const std::string& name, const std::string& folder) {
    // Absolute paths and "http:" addresses stay as they are, and so does an empty name, which
    // would otherwise turn into the folder itself. With the folder "/lessons/", "a.wav" becomes
    // "/lessons/a.wav".
    if (name.empty() || name[0] == '/' || platform::isFullPath(name) || name.rfind("http:", 0) == 0) return name;
    return folder + name;
  }

 private:
  std::string file_;
};

}  // namespace

Lesson readLesson(const std::string& path) {
  // Built before the file is opened, so that even a failure to open it is reported with the path.
  Reader reader(path);
  std::ifstream in(path);
  if (!in) reader.fail("file", "cannot be read");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // The library puts its own bracketed exception tag before "parse error"; the message is cut to
    // start at those words, or kept whole when they are not found.
    const auto cut = what.find("parse error");
    reader.fail("byte " + std::to_string(e.byte), cut == std::string::npos ? what : what.substr(cut));
  }
  if (!doc.is_object()) reader.fail("top level", "must be an object");
  // The lesson's folder with its last separator (the platform's separators), absolute, so
  // that the control does not take a relative name for one in its module folder.
  std::string folder = path.substr(0, path.size() - std::filesystem::path(path).filename().string().size());
  // The folder is what remains of the path without its file name: "lessons/a.json" has 14
  // characters, less 6 leaves "lessons/", while plain "a.json" leaves nothing. With ec passed, a
  // failed lookup below does not throw a filesystem error.
  std::error_code ec;
  // In the platform's full form: on Windows "/..." lacks the drive letter.
  if (folder.empty()) folder = std::filesystem::current_path(ec).string() + "/";
  else if (!platform::isFullPath(folder)) folder = std::filesystem::absolute(folder, ec).string();
  Lesson lesson;
  lesson.title = doc.contains("title") ? reader.text(doc["title"], "title") : "Lesson";
  if (doc.contains("display_labels")) {
    const std::string labels = reader.text(doc["display_labels"], "display_labels");
    if (labels != "english" && labels != "built-in")
      reader.fail("display_labels", "must be \"english\" or \"built-in\"");
    lesson.builtInLabels = labels == "built-in";
  }
  const json& exercises = reader.member(doc, "top level", "exercises");
  if (!exercises.is_array() || exercises.empty()) reader.fail("exercises", "must be a non-empty list");
  // Exercises keep the order of the file, and the first one that is malformed ends the reading, so
  // no partial lesson is returned.
  for (size_t i = 0; i < exercises.size(); ++i)
    lesson.exercises.push_back(reader.exercise(exercises[i], "exercises[" + std::to_string(i) + "]", folder));
  return lesson;
}

}  // namespace quillo::lesson
