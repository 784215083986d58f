// plp-features: PLP features (42 values per 10 ms frame) of WAV files.
// plp-features --help lists the options.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch.h"
#include "command_line.h"
#include "progress_bar.h"

// Runs in stages: parse the arguments, check for output clashes, make the output folder, run the
// batch, then report on standard error. Problems found before the batch starts return 2 here;
// inputs that fail during it give 1.
int main(int argc, char** argv) {
  features::Invocation invocation;
  // Set before parsing, so this is the value the parser starts from. hardware_concurrency may
  // return 0 when the count is unknown, hence the floor of 1.
  invocation.options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (const std::optional<int> status = features::parseCommandLine(argc, argv, invocation, stdout, stderr)) {
    return *status;
  }
  const std::vector<std::string>& files = invocation.files;
  const features::BatchOptions& options = invocation.options;
  if (const std::string clash = features::outputClash(files, options); !clash.empty()) {
    std::fprintf(stderr, "plp-features: %s; nothing written\n", clash.c_str());
    return 2;
  }
  // No folder is made when the output directory is unset or names the standard stream.
  if (!options.outputDir.empty() && options.outputDir != features::kStandardStream) {
    std::error_code error;
    std::filesystem::create_directories(options.outputDir, error);
    if (error) {
      std::fprintf(stderr, "plp-features: cannot make the folder %s: %s\n", options.outputDir.c_str(),
                   error.message().c_str());
      return 2;
    }
  }

  // Shared between the batch, which receives it by reference, and the drawing loop that polls it;
  // atomic because those may be different threads.
  std::atomic<std::size_t> done{0};
  std::vector<features::FileOutcome> outcomes;
  const auto start = std::chrono::steady_clock::now();
  // The batch runs on this thread unless a progress bar is drawn beside it.
  if (files.size() > 1 && isatty(STDERR_FILENO)) {
    // This thread must leave `outcomes` alone until the join below, since the batch thread assigns
    // it.
    std::thread batch([&] { outcomes = features::runBatch(files, options, done); });
    features::ProgressBar bar(stderr, files.size());
    // Ends only once the count reaches the number of inputs, so failed inputs have to be counted
    // as well.
    while (done < files.size()) {
      bar.show(done);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The loop can exit without having drawn the final count, so the full bar is drawn here.
    bar.show(done);
    bar.finish();
    batch.join();
  } else {
    outcomes = features::runBatch(files, options, done);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::size_t failed = 0;
  std::size_t converted = 0;
  long frames = 0;
  for (const features::FileOutcome& outcome : outcomes) converted += outcome.converted ? 1 : 0;
  if (converted > 0) {
    std::fprintf(stderr, "plp-features: %zu input%s not 16000 Hz mono: mixed down and resampled to 16000 Hz\n",
                 converted, converted == 1 ? "" : "s");
  }
  // A warning does not exclude success: an input can print one and still add its frames to the
  // total.
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (!outcomes[i].warning.empty()) std::fprintf(stderr, "plp-features: warning: %s\n", outcomes[i].warning.c_str());
    if (outcomes[i].ok) {
      frames += outcomes[i].frames;
    } else {
      ++failed;
      std::fprintf(stderr, "plp-features: %s\n", outcomes[i].error.c_str());
    }
  }
  // Reports no more threads than inputs: 8 threads for 3 files shows as 3.
  const std::size_t threads = std::min(static_cast<std::size_t>(options.threads), files.size());
  std::fprintf(stderr, "%zu files (%zu failed), %ld frames, %zu threads, %.3f s, %.1f files/s\n",
               files.size(), failed, frames, threads, seconds,
               static_cast<double>(files.size()) / seconds);
  return failed == 0 ? 0 : 1;
}
