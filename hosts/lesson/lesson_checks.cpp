/*
 * Collects every fault of a lesson's files in one pass instead of stopping at the first, so the
 * learner sees them all together.
 */
#include "lesson_checks.h"

#include <filesystem>

#include "platform/files/files.h"

namespace quillo::lesson {

namespace {

// Why no file can be written in `folder`, made when missing; "" when one can.
std::string unwritable(const std::string &folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists is no error to create_directories, so this catches only a path
  // that cannot be made into a folder.
  if (ec)
    return ec.message();
  return platform::whyFolderNotWritable(folder);
}

} // namespace

std::vector<std::string> checkLesson(const std::string &lessonFile,
                                     const Lesson &lesson,
                                     const std::string &input,
                                     const std::string &outFolder) {
  std::vector<std::string> faults;
  const auto check = [&](const std::string &place, const std::string &path,
                         const std::string &why) {
    if (!why.empty())
      faults.push_back(place + ": " + path + ": " + why);
  };
  check("--out", outFolder, unwritable(outFolder));
  if (!input.empty())
    check("--input", input, platform::whyNotReadableFile(input));
  for (size_t i = 0; i < lesson.exercises.size(); ++i) {
    const Exercise &x = lesson.exercises[i];
    const std::string place =
        lessonFile + ": exercises[" + std::to_string(i) + "]";
    // With an input given the lesson's own takes are not used, so an unreadable one is no fault.
    if (input.empty() && !x.take.empty())
      check(place + ".take", x.take, platform::whyNotReadableFile(x.take));
    // rfind with position 0 tests only the start of the text, so references beginning with "http:"
    // are not checked as files.
    if (!x.reference.empty() && x.reference.rfind("http:", 0) != 0)
      check(place + ".reference", x.reference, platform::whyNotReadableFile(x.reference));
  }
  return faults;
}

} // namespace quillo::lesson
