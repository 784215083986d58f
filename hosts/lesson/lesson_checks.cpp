#include "lesson_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quillo::lesson {

namespace {

// Why `path` cannot be read as a file; "" when it can. Opened without
// blocking, so a FIFO is named rather than waited on.
std::string unreadable(const std::string &path) {
  const int fd =
      open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return std::strerror(errno);
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return regular ? "" : "not a regular file";
}

// Why no file can be written in `folder`; "" when one can.
std::string unwritable(const std::string &folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    return ec.message();
  std::string probe = folder + "/.quillo-lesson-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0)
    return std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return "";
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
    check("--input", input, unreadable(input));
  for (size_t i = 0; i < lesson.exercises.size(); ++i) {
    const Exercise &x = lesson.exercises[i];
    const std::string place =
        lessonFile + ": exercises[" + std::to_string(i) + "]";
    if (input.empty() && !x.take.empty())
      check(place + ".take", x.take, unreadable(x.take));
    if (!x.reference.empty() && x.reference.rfind("http:", 0) != 0)
      check(place + ".reference", x.reference, unreadable(x.reference));
  }
  return faults;
}

} // namespace quillo::lesson
