// A control on the test thread's apartment with a scripted input device and
// an event sink that records what it receives and when.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "control/quillo_ctrl.h"
#include "tests/support/scripted_wave_in.h"

namespace quillo::testing {

struct EventLog final : control::EventSink {
  void fireEvent(int32_t dispid) override {
    events.push_back(dispid);
    if (onEvent) onEvent(dispid);
  }
  int count(int32_t dispid) const { return static_cast<int>(std::count(events.begin(), events.end(), dispid)); }
  std::vector<int32_t> events;
  std::function<void(int32_t)> onEvent;
};

struct ControlFixture : ::testing::Test {
  std::shared_ptr<ScriptedWaveState> input = std::make_shared<ScriptedWaveState>();
  EventLog log;
  std::unique_ptr<control::CQuilloCtrl> control;
  platform::Apartment& apartment = platform::Apartment::current();

  void SetUp() override { control = std::make_unique<control::CQuilloCtrl>(log, std::make_unique<ScriptedWaveIn>(input)); }

  // Runs the host loop until `done` holds (or a few seconds pass).
  bool pumpUntil(const std::function<bool()>& done) { return apartment.runUntil(done, std::chrono::seconds(5)); }
  void pumpFor(int ms) { apartment.runUntil([] { return false; }, std::chrono::milliseconds(ms)); }
  bool pumpUntilEvents(int32_t dispid, int n) { return pumpUntil([&] { return log.count(dispid) >= n; }); }

  // Fills `n` queued capture buffers, each with `byte`, and waits until the
  // capture thread has taken them all in.
  void captureBlocks(int n, char byte = 1) {
    for (int i = 0; i < n; ++i) {
      Device* device;
      {
        std::lock_guard lock(input->mutex);
        device = input->device;
      }
      if (!device) return;
      const size_t before = takeBytes();
      device->fillFront(byte);
      ASSERT_TRUE(pumpUntil([&] { return takeBytes() > before || !control->recording(); }));
    }
  }
  size_t takeBytes() {
    std::lock_guard lock(control->take().lock());
    return control->take().bytes().size();
  }
};

}  // namespace quillo::testing
