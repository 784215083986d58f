// Feature extraction over a batch of WAV files with one PLP analyzer per
// worker thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "feature_writers.h"
#include "featfront/plp_settings.h"

namespace features {

// As an input, standard input; as the output folder, standard output.
inline constexpr char kStandardStream[] = "-";

struct BatchOptions {
  featfront::PlpSettings settings;
  FeatureFormat format = FeatureFormat::kHtk;
  std::string outputDir;  // empty: beside each input; kStandardStream: standard output
  int threads = 1;
};

struct FileOutcome {
  bool ok = false;
  int frames = 0;
  std::string error;
  std::string warning;     // a fault worked around, e.g. a data chunk cut short
  bool converted = false;  // mixed down or resampled to 16 kHz mono
};

// The output file of `input`: its name with the format's extension, in
// `outputDir` or beside the input; kStandardStream for standard output.
std::string outputPathFor(const std::string& input, const BatchOptions& options);

// Processes every file, the largest first; `done` counts finished files for
// a progress display. Returns one outcome per file, in the order given.
std::vector<FileOutcome> runBatch(const std::vector<std::string>& files, const BatchOptions& options,
                                  std::atomic<std::size_t>& done);

}  // namespace features
