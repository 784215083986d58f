// The cost of one intake call (a 3200-sample 16-bit block, lock included),
// and the heap allocations a default 60-second take makes per block.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "audio/sample_intake.h"
#include "control/quillo_ctrl.h"
#include "tests/support/scripted_wave_in.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace quillo {
namespace {

struct QuietHost final : audio::IntakeHost {
  bool autoStopEnabled() const override { return false; }
  void stopRecordingFromIntake() override {}
  void requestRepaint() override { benchmark::ClobberMemory(); }
  void postEndOfRecording() override {}
  void trace(const char*) override {}
};

constexpr int kBlocksPerTake = 300;  // 60 s of 200 ms blocks

void BM_IntakeBlock16(benchmark::State& state) {
  audio::Take take;
  audio::SampleStore store;
  QuietHost host;
  audio::SampleIntake intake(take, store, host);
  std::vector<int16_t> block(3200);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<int16_t>((i * 7919) % 20000 - 10000);
  {
    audio::TakeGuard guard(take.lock());
    take.reserve(960000);
  }
  int blocks = 0;
  long allocationsInTakes = 0;
  for (auto _ : state) {
    if (blocks == kBlocksPerTake) {  // a new take, as a recording start empties the stores
      state.PauseTiming();
      {
        audio::TakeGuard guard(take.lock());
        take.clear();
      }
      store.reset();
      blocks = 0;
      state.ResumeTiming();
    }
    const long before = allocations.load();
    intake.intake(reinterpret_cast<const uint16_t*>(block.data()), 3200);
    allocationsInTakes += allocations.load() - before;
    ++blocks;
  }
  state.counters["allocs_per_block"] = benchmark::Counter(static_cast<double>(allocationsInTakes) /
                                                          static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IntakeBlock16)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A whole default 60-second take through the control and its capture thread:
// allocations counted from the first block to the last, excluding start and stop.
void BM_ControlTake60s(benchmark::State& state) {
  struct NoEvents final : control::EventSink {
    void fireEvent(int32_t) override {}
  } events;
  auto input = std::make_shared<testing::ScriptedWaveState>();
  control::CQuilloCtrl control(events, std::make_unique<testing::ScriptedWaveIn>(input));
  long perTake = 0;
  const std::vector<char> block(6400, 3);  // made once: the device's own work is not the control's
  for (auto _ : state) {
    control.StartRecord(60000);
    const long before = allocations.load();
    for (int i = 0; i < kBlocksPerTake - 1; ++i) {
      testing::Device* device;
      {
        std::lock_guard lock(input->mutex);
        device = input->device;
      }
      const size_t expect = size_t(i + 1) * 6400;
      device->returnFrontWith(block);
      for (;;) {
        audio::TakeGuard guard(control.take().lock());
        if (control.take().bytes().size() >= expect) break;
      }
    }
    perTake = allocations.load() - before;
    control.StopRecord();
  }
  state.counters["allocs_per_block"] = static_cast<double>(perTake) / (kBlocksPerTake - 1);
}
BENCHMARK(BM_ControlTake60s)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo

BENCHMARK_MAIN();
