/*
 * Turns the program's arguments into an Invocation, or into the exit status to stop with.
 * parseCommandLine() applies the options in the order getopt_long() yields them, reading the
 * settings file and path lists as it meets them, then adds the remaining arguments as inputs and
 * checks the use of the standard streams. outputClash() is a separate step on the finished list:
 * it works out each output path with outputPathFor() and writes nothing, so it has to run before
 * the batch to protect any file.
 */
#include "command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "featfront/feature_assembly.h"
#include "featfront/plp_analyzer.h"
#include "featfront/plp_settings.h"

#ifndef QUILLO_VERSION
// Shown by --version when the build defines no version of its own.
#define QUILLO_VERSION "unknown"
#endif

namespace features {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: plp-features [-c DIR] [-f htk|npy] [-o DIR|-] [-j N] [-l LIST] FILE.wav...\n"
    "       plp-features [-c DIR] [-f htk|npy] - < IN.wav > OUT\n";

// The text is a format string: its one %s and two %d take the arguments at the end in that order,
// and a literal percent sign would have to be doubled.
void printHelp(std::FILE* out) {
  std::fprintf(out,
               "%s\n"
               "PLP features of WAV files: 42 values per frame, written as one HTK parameter\n"
               "file (big-endian, kind USER) or NumPy .npy array (float32, frames x 42) per input.\n"
               "\n"
               "  -c DIR    read the settings from DIR/PLP.ini, section PAR (the file must exist;\n"
               "            default: built-in settings, 24 ms frames every 10 ms)\n"
               "  -f FMT    output format: htk (default, FILE.htk) or npy (FILE.npy)\n"
               "  -o DIR    write the outputs into DIR, made when missing (default: beside each input);\n"
               "            -o - writes the one input's features to standard output\n"
               "  -j N      worker threads (default: all cores; at most one a file)\n"
               "  -l LIST   read more input paths from LIST, one a line (LF or CRLF line ends)\n"
               "  -         as the only input: read a WAV file from standard input and write the\n"
               "            features to standard output\n"
               "  -h, --help     show this text\n"
               "  --version      show the version\n"
               "\n"
               "The 42 values of frame t: 0 log energy; 1-12 cepstral coefficients C1-C12;\n"
               "13 the frame's pitch relative to the utterance's mean pitch; 14-27 first and\n"
               "28-41 second differences of values 0-13. Values 0-12 are normalised over the\n"
               "utterance's speech frames.\n"
               "\n"
               "Input: 16-bit PCM WAV. The analysis runs at 16000 Hz on one channel; other rates\n"
               "are resampled and several channels mixed down first (said once on stderr).\n"
               "A file needs at least %d frames (0.064 s at the default geometry); files longer\n"
               "than the %d frames of one plug-in call are analysed whole all the same.\n"
               "Two inputs that would write the same output, or an output that would replace\n"
               "an input, stop the program before anything is written.\n"
               "\n"
               "Exit status: 0 when every file was written, 1 when some failed, 2 for a usage error.\n",
               kUsage, featfront::kFewestFrames, featfront::PlpAnalyzer::kMaxFrames);
}

// Appends to `files`, skipping empty lines. The file is opened as binary and the CR removed by
// hand, so "a.wav\r\n" gives "a.wav" on every platform. False only when the list cannot be opened.
bool readList(const char* path, std::vector<std::string>& files) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) files.push_back(line);
  }
  return true;
}

// Prints its own message on failure and leaves `settings` as they were, since both checks come
// before the first read into them.
bool readSettings(const char* directory, featfront::PlpSettings& settings, std::FILE* err) {
  char text[featfront::kDirectoryCapacity];
  if (!featfront::formDirectoryText(directory, text)) {
    std::fprintf(err, "plp-features: settings folder name too long\n");
    return false;
  }
  const std::string path = std::string(text) + featfront::kSettingsFileName;
  std::error_code error;
  // The error code keeps a missing or unreachable path from throwing; a folder of that name is
  // refused too.
  if (!fs::is_regular_file(path, error)) {
    std::fprintf(err, "plp-features: no settings file %s\n", path.c_str());
    return false;
  }
  const featfront::PrivateProfile profile(path);
  featfront::readGeometry(profile, settings);
  featfront::readAnalysisOptions(profile, settings);
  return true;
}

bool parseThreads(const char* text, int& threads) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Refuses text without digits, text with something after them ("4x") and values out of range.
  // strtol() returns the largest or smallest long on overflow, so the range check covers that as
  // well and the cast below loses nothing.
  if (end == text || *end != '\0' || value < 1 || value > 4096) return false;
  threads = static_cast<int>(value);
  return true;
}

// The checks on the files that need no file system: standard streams only
// with one input.
bool checkStandardStreams(const Invocation& invocation, std::FILE* err) {
  const auto& files = invocation.files;
  const bool fromInput = std::find(files.begin(), files.end(), kStandardStream) != files.end();
  const bool toOutput = invocation.options.outputDir == kStandardStream;
  // Looks for "-" anywhere among the inputs, so "- a.wav" is refused, and so is "-o -" with two
  // files.
  if ((fromInput || toOutput) && files.size() != 1) {
    std::fprintf(err, "plp-features: standard input or output (-) takes exactly one input\n");
    return false;
  }
  // "-o -" with standard input says what happens anyway and passes; "-o DIR" does not.
  if (fromInput && !invocation.options.outputDir.empty() && !toOutput) {
    std::fprintf(err, "plp-features: the features of standard input go to standard output, not a folder\n");
    return false;
  }
  return true;
}

}  // namespace

// Returns the exit status when the program should stop, 0 after help or version and 2 after an
// error, and nullopt when it should go on. `invocation` may be partly filled when a status is
// returned.
std::optional<int> parseCommandLine(int argc, char** argv, Invocation& invocation, std::FILE* out,
                                    std::FILE* err) {
  // Above every character value, so --version cannot be mistaken for a short option.
  enum { kVersion = 256 };
  const option longOptions[] = {{"help", no_argument, nullptr, 'h'},
                                {"version", no_argument, nullptr, kVersion},
                                {nullptr, 0, nullptr, 0}};
  BatchOptions& options = invocation.options;
  const auto usageError = [&] {
    std::fputs(kUsage, err);
    return 2;
  };
  // getopt_long() keeps its position in this global; the reset lets the function be called more
  // than once in a process.
  optind = 1;
  for (int opt; (opt = getopt_long(argc, argv, "c:f:o:j:l:h", longOptions, nullptr)) != -1;) {
    switch (opt) {
      case 'c':
        if (!readSettings(optarg, options.settings, err)) return 2;
        break;
      case 'f':
        if (std::strcmp(optarg, "htk") == 0) {
          options.format = FeatureFormat::kHtk;
        } else if (std::strcmp(optarg, "npy") == 0) {
          options.format = FeatureFormat::kNpy;
        } else {
          return usageError();
        }
        break;
      case 'o':
        options.outputDir = optarg;
        break;
      case 'j':
        if (!parseThreads(optarg, options.threads)) return usageError();
        break;
      case 'l':
        if (!readList(optarg, invocation.files)) {
          std::fprintf(err, "plp-features: cannot read list %s\n", optarg);
          return 2;
        }
        break;
      case 'h':
        printHelp(out);
        return 0;
      case kVersion:
        std::fprintf(out, "plp-features %s\n", QUILLO_VERSION);
        return 0;
      default:
        return usageError();
    }
  }
  // The paths from -l were added during the loop, so they come before the ones named on the
  // command line.
  for (int i = optind; i < argc; ++i) invocation.files.emplace_back(argv[i]);
  // Also reached when a list was read but held no paths.
  if (invocation.files.empty()) return usageError();
  if (!checkStandardStreams(invocation, err)) return 2;
  return std::nullopt;
}

// Returns the message for the first clash, or an empty string when there is none. For example,
// "a/x.wav" and "b/x.wav" with the folder "out" would both write "out/x.htk". An input listed
// twice clashes with itself in the same way.
std::string outputClash(const std::vector<std::string>& files, const BatchOptions& options) {
  if (options.outputDir == kStandardStream || files == std::vector<std::string>{kStandardStream}) return {};
  // The same file, however named: symbolic links and "." and ".." resolved.
  const auto key = [](const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // Weakly, because an output often does not exist yet: the part of the path that exists is
    // resolved and the rest is only normalised.
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : canonical;
  };
  std::map<fs::path, const std::string*> inputs;
  // All inputs are collected before any output is checked, as an output may also hit an input
  // later in the list: for "a.wav" and "a.htk", the first one's output is the second.
  for (const std::string& file : files) inputs.emplace(key(file), &file);
  std::map<fs::path, const std::string*> outputs;
  for (const std::string& file : files) {
    const std::string output = outputPathFor(file, options);
    const fs::path at = key(output);
    if (const auto input = inputs.find(at); input != inputs.end()) {
      return output + " would replace the input " + *input->second;
    }
    // emplace() leaves an existing entry alone and returns it, which gives the message the earlier
    // input of the pair.
    if (const auto [earlier, added] = outputs.emplace(at, &file); !added) {
      return *earlier->second + " and " + file + " would both write " + output;
    }
  }
  return {};
}

}  // namespace features
