// Benchmarks: loading a 60-second 16 kHz take from disk, and joining 50 takes with SaveAll.
#include <benchmark/benchmark.h>

#include "recordings/take_saves.h"
#include "recordings/wav_file.h"
#include "recordings_support.h"
#include "scripted_dialog.h"

namespace quillo::testing {
namespace {

void LoadWaveFile60s16k(benchmark::State& state) {
  TakeRig rig;
  // Written once, outside the timed loop, so only the loading is measured.
  writeFile(rig.folder / "minute.wav", wavBytes(16000, 16, 1, 60 * 16000 * 2));
  for (auto _ : state) {
    if (!recordings::loadLocalWaveFile(rig.access, rig.folder / "minute.wav")) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(rig.take.samples().data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * (60 * 16000 * 2 + 44));
}
BENCHMARK(LoadWaveFile60s16k)->Unit(benchmark::kMillisecond);

// 50 numbered takes of 5 s each (160 KB), joined into one 8 MB file.
void SaveAll50Takes(benchmark::State& state) {
  TakeRig rig;
  recordings::TakeHistory history;
  rig.recordSamples(std::vector<int16_t>(5 * 16000, 1234));
  // The same take is saved each time; the history gains the 50 entries that the loop joins.
  for (int i = 0; i < 50; ++i) recordings::saveThisWave(rig.access, history);
  const recordings::TakeHistory takes = history;
  ScriptedDialog dialog;
  for (auto _ : state) {
    // A successful saveAll adds its output to the history. Without this restore the second pass
    // would join 51 entries, the next 52, and the work would grow.
    history = takes;
    // Each ask uses up one answer, so it is supplied again for every pass.
    dialog.answers = {rig.folder / "all.wav"};
    if (recordings::saveAll(rig.access, history, dialog).empty()) state.SkipWithError("save failed");
  }
  // Counts sample data only: 50 × 160,000 = 8,000,000 bytes per pass, without the headers.
  state.SetBytesProcessed(int64_t(state.iterations()) * 50 * 5 * 16000 * 2);
}
BENCHMARK(SaveAll50Takes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo::testing

BENCHMARK_MAIN();
