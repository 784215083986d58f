/*
 * Reads the lesson program's command line into HostOptions and decides whether the program should
 * go on. parseCommandLine lets getopt_long take the options, then checks the one operand allowed,
 * the lesson file. Help and version text goes to `out` and the usage line to `err`, both chosen by
 * the caller.
 */
#include "command_line.h"

#include <getopt.h>

#include <string>

#include "quillo_version.h"

namespace quillo::lesson {
namespace {

constexpr char kUsage[] =
    "usage: quillo-lesson [LESSON.json] [--input FILE.wav] [--out DIR] [--json] [--no-play] [--mp3]\n";

void printHelp(std::FILE* out) {
  std::fprintf(out,
               "%s\n"
               "Runs a spoken-English pronunciation lesson with the quillo control: for each exercise\n"
               "it shows the sentences, records the learner, plays the take back, scores it and\n"
               "reports its result at once. With no lesson file it runs the bundled sample lesson\n"
               "without sound.\n"
               "\n"
               "  LESSON.json       the lesson to run (default: the bundled sample lesson, MP3 on)\n"
               "  --input FILE.wav  record every exercise from FILE.wav played as the microphone,\n"
               "                    instead of the lesson's own takes or the audio server\n"
               "  --out DIR         write takes, pictures and snapshots into DIR, made when missing\n"
               "                    (default: lesson-out)\n"
               "  --json            print the whole report as JSON at the end instead of each\n"
               "                    exercise's result as text\n"
               "  --no-play         do not play the takes back\n"
               "  --mp3             also save each take as MP3\n"
               "  -h, --help        show this text\n"
               "  --version         show the version\n"
               "\n"
               "The text is coloured on a terminal only, and not when NO_COLOR is set.\n"
               "\n"
               "Exit status: 0 when every exercise went through, 1 when one failed (the report\n"
               "says why), 2 for a usage error or a lesson that cannot run at all (a malformed\n"
               "lesson file, a take or reference that cannot be read, an output folder that\n"
               "cannot be written).\n",
               kUsage);
}

}  // namespace

// An empty result means carry on with the lesson; a number is the exit status to end with, 0 after
// help or version and 2 for a usage error. Options read before such an end stay changed in
// `options`.
std::optional<int> parseCommandLine(int argc, char** argv, HostOptions& options, std::FILE* out, std::FILE* err) {
  // Starting at 256 keeps these values clear of any character code, such as the 'h' that -h
  // returns.
  enum { kInput = 256, kOut, kJson, kNoPlay, kMp3, kVersion };
  // --help maps to 'h', so both spellings share one case; the zero entry ends the table.
  const option longOptions[] = {
      {"input", required_argument, nullptr, kInput}, {"out", required_argument, nullptr, kOut},
      {"json", no_argument, nullptr, kJson},         {"no-play", no_argument, nullptr, kNoPlay},
      {"mp3", no_argument, nullptr, kMp3},           {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},   {nullptr, 0, nullptr, 0}};
  const auto usageError = [&] {
    std::fputs(kUsage, err);
    return 2;
  };
  // getopt keeps its position in this global, so it is reset to let the function be called more
  // than once.
  optind = 1;
  for (int opt; (opt = getopt_long(argc, argv, "h", longOptions, nullptr)) != -1;) {
    switch (opt) {
      case kInput:
        options.input = optarg;
        break;
      case kOut:
        options.out = optarg;
        break;
      case kJson:
        options.json = true;
        break;
      case kNoPlay:
        options.play = false;
        break;
      case kMp3:
        options.mp3 = true;
        break;
      case 'h':
        // Acts at once, so whatever follows on the line is not examined.
        printHelp(out);
        return 0;
      case kVersion:
        std::fprintf(out, "quillo-lesson %s\n", QUILLO_VERSION);
        return 0;
      default:
        return usageError();
    }
  }
  // After the loop optind is the index of the first operand, so this difference is the number of
  // operands left.
  if (argc - optind > 1) {
    std::fprintf(err, "quillo-lesson: one lesson at a time\n");
    return usageError();
  }
  // With no operand options.lesson keeps the value the caller gave it.
  if (optind < argc) {
    const std::string lesson = argv[optind];
    if (lesson.empty() || lesson == "-") return usageError();  // a lesson is read from a file only
    options.lesson = lesson;
  }
  return std::nullopt;
}

// A NO_COLOR that is set but empty counts as not set.
bool wantsColour(bool terminal, const char* noColor) { return terminal && !(noColor && *noColor); }

}  // namespace quillo::lesson
