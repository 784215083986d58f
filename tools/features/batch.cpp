/*
 * Runs the feature extraction over many files on several threads. runBatch() sorts the files by
 * size, and its workers take the next one from a shared atomic counter until none is left. Each
 * thread has its own Worker, whose process() reads, converts, analyses, encodes and writes one
 * file. Errors end up in that file's outcome, so the rest of the batch goes on.
 */
#include "batch.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <span>
#include <thread>

#include "analysis_audio.h"
#include "featfront/feature_assembly.h"
#include "featfront/plp_analyzer.h"
#include "input_file.h"
#include "wav_reader.h"

namespace features {
namespace {

using featfront::PlpAnalyzer;

// One worker: its own analyzer and output buffers, reused for every file.
class Worker {
 public:
  // Keeps a reference to `options`, which must outlive the worker. The stores start at the size
  // for kMaxFrames and grow in reserveFrames().
  explicit Worker(const BatchOptions& options)
      : options_(options),
        analyzer_(options.settings.frameMs * PlpAnalyzer::kSamplesPerMs,
                  options.settings.shiftMs * PlpAnalyzer::kSamplesPerMs),
        features_(static_cast<std::size_t>(PlpAnalyzer::kMaxFrames) * PlpAnalyzer::kFrameValues),
        lags_(PlpAnalyzer::kMaxFrames) {
    const auto& s = options.settings;
    analyzer_.initialise(static_cast<float>(s.loFreq), static_cast<float>(s.hiFreq), s.usePower,
                         s.loWarpCut, s.hiWarpCut, s.cepLifter);
  }

  // Turns every std::exception into the outcome's error: one that left a worker thread would end
  // the whole program. `ok` is set only after the output has been written.
  FileOutcome process(const std::string& path) {
    FileOutcome outcome;
    try {
      read(path);
      if (audio_.truncated) outcome.warning = path + ": the data chunk is cut short; using the samples present";
      outcome.converted = needsConversion(audio_);
      if (outcome.converted) toAnalysisAudio(audio_, converted_);
      // converted_ may still hold an earlier file's samples, so the flag of this file decides
      // which buffer is used.
      const std::span<const int16_t> samples = outcome.converted ? converted_ : audio_.samples;
      // Checked before the cast, as the analyzer counts samples in an int; at 16 kHz the limit is
      // about 37 hours.
      if (samples.size() > static_cast<std::size_t>(INT32_MAX)) throw WavError(path + ": too long");
      const int count = static_cast<int>(samples.size());
      // Must come before the extraction: growing the vectors can move them, and the call below
      // takes their data pointers.
      reserveFrames(analyzer_.frameCount(count));
      const featfront::Extraction done = featfront::extractFeatures(analyzer_, samples.data(), count,
                                                                    options_.settings.useCvn, features_.data(),
                                                                    lags_.data());
      if (done.status == featfront::ExtractionStatus::kNotReady) {
        throw std::runtime_error("the analyzer could not be initialised");
      }
      if (done.status == featfront::ExtractionStatus::kFrameCountOutOfRange) {
        throw std::runtime_error(path + ": " + std::to_string(done.frames) + " frames, need at least " +
                                 std::to_string(featfront::kFewestFrames));
      }
      // bytes_ may still hold the WAV file from standard input. The extraction is done with the
      // samples by now, so the encoders can overwrite it.
      if (options_.format == FeatureFormat::kHtk) {
        encodeHtk(features_.data(), done.frames, PlpAnalyzer::kFrameValues, options_.settings.shiftMs, bytes_);
      } else {
        encodeNpy(features_.data(), done.frames, PlpAnalyzer::kFrameValues, bytes_);
      }
      const std::string output = outputPathFor(path, options_);
      if (output == kStandardStream) {
        writeStandardOutput(bytes_);
      } else {
        writeFile(output, bytes_);
      }
      outcome.ok = true;
      outcome.frames = done.frames;
    } catch (const std::exception& e) {
      outcome.error = e.what();
    }
    return outcome;
  }

 private:
  // A file of more frames than one RunFE call takes is analysed whole: the
  // stores grow to hold it.
  void reserveFrames(int frames) {
    // The stores grow and never shrink, so after one long file the following shorter ones need no
    // new memory.
    if (frames <= analyzer_.maxFrames()) return;
    analyzer_.reserveFrames(frames);
    features_.resize(static_cast<std::size_t>(frames) * PlpAnalyzer::kFrameValues);
    lags_.resize(static_cast<std::size_t>(frames));
  }

  void read(const std::string& path) {
    if (path != kStandardStream) return parseWav(input_.open(path), path, audio_);
    readAll(std::cin, bytes_);
    // bad() and not fail(), because reaching the end of the input is no read error.
    if (std::cin.bad()) throw WavError("standard input: read error");
    parseWav(bytes_, "standard input", audio_);
  }

  const BatchOptions& options_;
  PlpAnalyzer analyzer_;
  std::vector<float> features_;
  std::vector<int32_t> lags_;
  // The buffers of one file, kept for the next: the input file, standard
  // input's bytes, then the output's.
  InputFile input_;
  std::vector<char> bytes_;
  WavAudio audio_;
  std::vector<int16_t> converted_;  // audio_ at 16 kHz mono
};

// The files by size, largest first (unreadable sizes last), so that the
// last files to start are the shortest and the workers finish together.
std::vector<std::size_t> largestFirst(const std::vector<std::string>& files) {
  std::vector<std::uintmax_t> sizes(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(files[i], error);
    sizes[i] = error ? 0 : size;
  }
  std::vector<std::size_t> order(files.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so files of equal size keep the order given: sizes 5, 9, 5 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  return order;
}

}  // namespace

// With the npy format, "a/take.wav" becomes "a/take.npy", or "out/take.npy" for the folder "out".
// The input's folder is dropped in the second case, so inputs of the same name from two folders
// get one output path; outputClash() finds such pairs.
std::string outputPathFor(const std::string& input, const BatchOptions& options) {
  if (input == kStandardStream || options.outputDir == kStandardStream) return kStandardStream;
  std::filesystem::path out(input);
  out.replace_extension(extensionOf(options.format));
  if (!options.outputDir.empty()) out = std::filesystem::path(options.outputDir) / out.filename();
  return out.string();
}

std::vector<FileOutcome> runBatch(const std::vector<std::string>& files, const BatchOptions& options,
                                  std::atomic<std::size_t>& done) {
  // Sized before the threads start: each worker writes only the elements whose index it drew, so
  // no lock is needed.
  std::vector<FileOutcome> outcomes(files.size());
  const std::vector<std::size_t> order = largestFirst(files);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    Worker worker(options);
    for (std::size_t n = next++; n < files.size(); n = next++) {
      outcomes[order[n]] = worker.process(files[order[n]]);
      // Counts failed files too, and only once their outcome is stored.
      ++done;
    }
  };
  std::vector<std::thread> threads;
  const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(options.threads), files.size());
  // Starts at 1 because the calling thread is a worker as well: 4 threads for 3 files start 2
  // more. With no files none start and work() returns at once.
  for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  // The threads use this function's locals by reference, so they must end before it returns.
  for (auto& thread : threads) thread.join();
  return outcomes;
}

}  // namespace features
