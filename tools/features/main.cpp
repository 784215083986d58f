// plp-features: PLP features (42 values per 10 ms frame) of WAV files.
//
//   plp-features [-c DIR] [-f htk|npy] [-o DIR] [-j N] [-l LIST] FILE.wav...
//
// -c DIR   read DIR/PLP.ini, section PAR, as the plug-in does (default: built-in defaults)
// -f       output format: HTK parameter file (default) or NumPy .npy
// -o DIR   write outputs into DIR (default: beside each input)
// -j N     worker threads (default: all cores)
// -l LIST  read more input paths from LIST, one per line
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "batch.h"
#include "featfront/plp_settings.h"
#include "progress_bar.h"

namespace {

using features::BatchOptions;

void usage() {
  std::fprintf(stderr,
               "usage: plp-features [-c DIR] [-f htk|npy] [-o DIR] [-j N] [-l LIST] FILE.wav...\n");
}

bool readList(const char* path, std::vector<std::string>& files) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) files.push_back(line);
  }
  return true;
}

bool readSettings(const char* directory, featfront::PlpSettings& settings) {
  char text[featfront::kDirectoryCapacity];
  if (!featfront::formDirectoryText(directory, text)) {
    std::fprintf(stderr, "plp-features: settings folder name too long\n");
    return false;
  }
  const featfront::PrivateProfile profile(std::string(text) + featfront::kSettingsFileName);
  featfront::readGeometry(profile, settings);
  featfront::readAnalysisOptions(profile, settings);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  BatchOptions options;
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> files;
  int opt;
  while ((opt = getopt(argc, argv, "c:f:o:j:l:h")) != -1) {
    switch (opt) {
      case 'c':
        if (!readSettings(optarg, options.settings)) return 2;
        break;
      case 'f':
        if (std::strcmp(optarg, "htk") == 0) {
          options.format = features::FeatureFormat::kHtk;
        } else if (std::strcmp(optarg, "npy") == 0) {
          options.format = features::FeatureFormat::kNpy;
        } else {
          usage();
          return 2;
        }
        break;
      case 'o':
        options.outputDir = optarg;
        break;
      case 'j':
        options.threads = std::atoi(optarg);
        if (options.threads < 1) {
          usage();
          return 2;
        }
        break;
      case 'l':
        if (!readList(optarg, files)) {
          std::fprintf(stderr, "plp-features: cannot read list %s\n", optarg);
          return 2;
        }
        break;
      default:
        usage();
        return opt == 'h' ? 0 : 2;
    }
  }
  for (int i = optind; i < argc; ++i) files.emplace_back(argv[i]);
  if (files.empty()) {
    usage();
    return 2;
  }

  std::atomic<std::size_t> done{0};
  std::vector<features::FileOutcome> outcomes;
  const auto start = std::chrono::steady_clock::now();
  std::thread batch([&] { outcomes = features::runBatch(files, options, done); });
  const bool showProgress = files.size() > 1 && isatty(STDERR_FILENO);
  if (showProgress) {
    features::ProgressBar bar(stderr, files.size());
    while (done < files.size()) {
      bar.show(done);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    bar.show(done);
    bar.finish();
  }
  batch.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::size_t failed = 0;
  long frames = 0;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (!outcomes[i].warning.empty()) std::fprintf(stderr, "plp-features: warning: %s\n", outcomes[i].warning.c_str());
    if (outcomes[i].ok) {
      frames += outcomes[i].frames;
    } else {
      ++failed;
      std::fprintf(stderr, "plp-features: %s\n", outcomes[i].error.c_str());
    }
  }
  std::fprintf(stderr, "%zu files (%zu failed), %ld frames, %d threads, %.3f s, %.1f files/s\n",
               files.size(), failed, frames, options.threads, seconds,
               static_cast<double>(files.size()) / seconds);
  return failed == 0 ? 0 : 1;
}
