// Speed of the PLP front end on 59 s of synthesised speech, one core:
// RunFE through the plug-in export, each stage alone, and the FFT-only lower
// bound (one transform per frame and nothing else). The counter RTF is the
// real-time factor: seconds of audio analysed per second.
//
//   taskset -c 1 frontend_bench --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <vector>

#include "featfront/feature_assembly.h"
#include "featfront/fft_sse.h"
#include "featfront/plp_analyzer.h"
#include "plugin_library.h"
#include "wav_reader.h"

namespace {

using featfront::PlpAnalyzer;

const std::vector<int16_t>& speech() {
  static const std::vector<int16_t> samples = features::readWav16kMono(FRONTEND_BENCH_SPEECH);
  return samples;
}

int sampleCount() { return static_cast<int>(speech().size()); }

void reportRealTime(benchmark::State& state) {
  state.counters["RTF"] =
      benchmark::Counter(static_cast<double>(sampleCount()) / 16000.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

std::unique_ptr<PlpAnalyzer> makeAnalyzer() {
  auto analyzer = std::make_unique<PlpAnalyzer>(384, 160);
  analyzer->initialise(0, 8000, true, -1, -1, -1);
  return analyzer;
}

void BM_RunFE(benchmark::State& state) {
  fetest::PluginLibrary library(FEATFRONT_LIBRARY);
  fetest::FrontEnd fe(library);
  fetest::TempFolder settings;
  FeInfo info;
  fe.open(settings.text().c_str(), &info);
  float* features = nullptr;
  int32_t* lags = nullptr;
  int32_t frames = 0;
  for (auto _ : state) {
    fe.run(speech().data(), sampleCount(), &features, &lags, &frames, 0);
    benchmark::DoNotOptimize(features);
  }
  fe.close();
  reportRealTime(state);
}

void BM_FftOnlyLowerBound(benchmark::State& state) {
  // The frame's 512 samples in pairs, as the real and imaginary parts of a
  // 256-point complex transform.
  auto fft = featfront::FFT_SSE::create(256);
  const auto analyzer = makeAnalyzer();
  const int n = analyzer->frameCount(sampleCount());
  float* input = &fft->input()[0][0];
  for (auto _ : state) {
    for (int t = 0; t < n; ++t) {
      const int16_t* x = speech().data() + t * 160;
      for (int i = 0; i < 384; ++i) input[i] = x[i];
      benchmark::DoNotOptimize(fft->execute());
    }
  }
  reportRealTime(state);
}

void BM_StageFramingAndFft(benchmark::State& state) {
  const auto analyzer = makeAnalyzer();
  const int n = analyzer->frameCount(sampleCount());
  for (auto _ : state) {
    for (int t = 0; t < n; ++t) benchmark::DoNotOptimize(analyzer->spectrum(speech().data() + t * 160));
  }
  reportRealTime(state);
}

// The filter bank and PLP model as the analysis runs them, a group of frames
// at a time.
void BM_StageFilterBankAndPlp(benchmark::State& state) {
  using Group = featfront::PlpModel::Group;
  const auto analyzer = makeAnalyzer();
  const int groups = analyzer->frameCount(sampleCount()) / featfront::kFrameGroup;
  const int lines = analyzer->bank().lineCount();
  std::vector<Group> spectra(static_cast<std::size_t>(groups) * lines);
  for (int g = 0; g < groups; ++g) {
    for (int f = 0; f < featfront::kFrameGroup; ++f) {
      const float* e = analyzer->spectrum(speech().data() + (g * featfront::kFrameGroup + f) * 160);
      for (int k = 0; k < lines; ++k) spectra[static_cast<std::size_t>(g) * lines + k].lane[f] = e[k];
    }
  }
  float values[featfront::kFrameGroup][PlpAnalyzer::kFrameValues];
  float* records[featfront::kFrameGroup];
  for (int f = 0; f < featfront::kFrameGroup; ++f) records[f] = values[f];
  Group energies[PlpAnalyzer::kChannels + 1];
  for (auto _ : state) {
    for (int g = 0; g < groups; ++g) {
      analyzer->bank().accumulate(&spectra[static_cast<std::size_t>(g) * lines], energies);
      benchmark::DoNotOptimize(analyzer->model().frameValues(energies, featfront::kFrameGroup, records));
    }
  }
  reportRealTime(state);
}

void BM_StagePitchTracker(benchmark::State& state) {
  const auto analyzer = makeAnalyzer();
  for (auto _ : state) benchmark::DoNotOptimize(analyzer->pitchTracker()->analyse(speech().data(), sampleCount()));
  reportRealTime(state);
}

// The pitch tracker with each version of the exact cross sums the processor runs.
void BM_PitchTrackerCrossSums(benchmark::State& state, featfront::CrossSums version) {
  if (!version.supported()) {
    state.SkipWithError("not supported by this processor");
    return;
  }
  featfront::PitchTracker tracker(10, 16, version);
  for (auto _ : state) benchmark::DoNotOptimize(tracker.analyse(speech().data(), sampleCount()));
  reportRealTime(state);
}

// The pitch tracker summing every lag of each block, or the lower lags only
// where the detection depends on them.
void BM_PitchTrackerLags(benchmark::State& state, featfront::PitchTracker::Lags lags) {
  featfront::PitchTracker tracker(10, 16, featfront::bestCrossSums(), lags);
  for (auto _ : state) benchmark::DoNotOptimize(tracker.analyse(speech().data(), sampleCount()));
  reportRealTime(state);
}

void BM_StageAssembly(benchmark::State& state) {
  const auto analyzer = makeAnalyzer();
  analyzer->analyse(speech().data(), sampleCount());
  std::vector<float> features(static_cast<std::size_t>(PlpAnalyzer::kMaxFrames) * PlpAnalyzer::kFrameValues);
  std::vector<int32_t> lags(PlpAnalyzer::kMaxFrames);
  int32_t frames = 0;
  for (auto _ : state) {
    analyzer->copyOut(features.data(), lags.data(), &frames);
    featfront::normaliseFeatures(features.data(), lags.data(), frames, false);
    featfront::appendDifferences(features.data(), frames);
    benchmark::DoNotOptimize(features.data());
  }
  reportRealTime(state);
}

BENCHMARK(BM_RunFE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FftOnlyLowerBound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFramingAndFft)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFilterBankAndPlp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StagePitchTracker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageAssembly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PitchTrackerCrossSums, scalar, featfront::CrossSums{.shorts = &featfront::crossSumsScalar})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PitchTrackerCrossSums, avx2, featfront::crossSumsAvx2())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PitchTrackerCrossSums, avx2_pairs, featfront::crossSumsAvx2Pairs())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PitchTrackerCrossSums, vnni, featfront::crossSumsVnni())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PitchTrackerLags, all, featfront::PitchTracker::Lags::kAll)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PitchTrackerLags, as_needed, featfront::PitchTracker::Lags::kAsNeeded)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
