// A wave input the test drives by hand: it counts what the engine asks of
// the device, can refuse any step, and fills queued buffers on request.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>


#include "platform/apartment/ring_queue.h"
#include "platform/wave/wave_in.h"

namespace quillo::testing {

// The test sets the refusals and reads the counts here. A Device keeps only a reference, so this
// must outlive it; `device` does not own what it points to.
struct ScriptedWaveState {
  std::mutex mutex;
  int devices = 1;
  bool refuseFormat = false;
  bool refuseOpen = false;
  bool refuseStart = false;
  std::atomic<int> opens{0};
  std::atomic<int> closes{0};
  // Counted under the device's own mutex, not the one above, hence atomic.
  std::atomic<int> adds{0};
  std::vector<platform::WaveFormat> formats;
  class Device* device = nullptr;  // the open one
};

// Queues the buffers it is given and hands them back in the same order, each as a message carrying
// the device and the buffer. Nothing comes back by itself: the test fills one, or reset returns
// them all.
class Device final : public platform::WaveInDevice {
 public:
  Device(ScriptedWaveState& state, platform::MessageQueue& notify) : state_(state), notify_(notify) {}
  ~Device() override {
    // Takes the state's mutex, so a thread already holding it must not destroy the device.
    std::lock_guard lock(state_.mutex);
    state_.device = nullptr;
    ++state_.closes;
  }
  bool prepare(platform::WaveBuffer& b) override { return b.prepared = true; }
  bool unprepare(platform::WaveBuffer& b) override {
    b.prepared = false;
    return true;
  }
  bool add(platform::WaveBuffer& b) override {
    std::lock_guard lock(mutex_);
    ++state_.adds;
    // A buffer that reset returns unfilled therefore reports 0 bytes.
    b.bytesRecorded = 0;
    queue_.push_back(&b);
    return true;
  }
  bool start() override { return !state_.refuseStart; }
  bool stop() override { return true; }
  bool reset() override {
    std::lock_guard lock(mutex_);
    while (!queue_.empty()) returnFront();
    return true;
  }
  // Fills the front buffer with `byte` and returns it.
  void fillFront(char byte) { returnFrontWith(std::vector<char>(2 * 3200, byte)); }
  // Returns the front buffer holding `bytes` (possibly none).
  void returnFrontWith(const std::vector<char>& bytes) {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    // `bytes` must fit the buffer, as the copy goes by its size alone; fillFront passes 2 * 3200 =
    // 6400 bytes.
    std::copy(bytes.begin(), bytes.end(), queue_.front()->data);
    queue_.front()->bytesRecorded = static_cast<uint32_t>(bytes.size());
    returnFront();
  }
  // Puts bytes into the front buffer without returning it.
  void partlyFill(size_t bytes) {
    std::lock_guard lock(mutex_);
    // Only the count changes, not the data; a later reset posts the buffer with this count.
    if (!queue_.empty()) queue_.front()->bytesRecorded = static_cast<uint32_t>(bytes);
  }

 private:
  // Callers hold `mutex_` and have checked that the queue is not empty. The message reads the
  // front, so it is posted before the pop.
  void returnFront() {
    notify_.post({platform::kWaveInData, reinterpret_cast<uintptr_t>(this), reinterpret_cast<uintptr_t>(queue_.front())});
    queue_.pop_front();
  }
  ScriptedWaveState& state_;
  platform::MessageQueue& notify_;
  std::mutex mutex_;
  platform::RingQueue<platform::WaveBuffer*> queue_;
};

class ScriptedWaveIn final : public platform::WaveIn {
 public:
  explicit ScriptedWaveIn(std::shared_ptr<ScriptedWaveState> state) : state_(std::move(state)) {}
  int deviceCount() override { return state_->devices; }
  bool supports(const platform::WaveFormat& format) override {
    return !state_->refuseFormat && platform::isSupportedInputFormat(format);
  }
  std::unique_ptr<platform::WaveInDevice> open(const platform::WaveFormat& format,
                                               platform::MessageQueue& notify) override {
    std::lock_guard lock(state_->mutex);
    // Noted before the refusal, so a refused open still adds its format, while `opens` counts only
    // those that succeed.
    state_->formats.push_back(format);
    if (state_->refuseOpen) {
      fail({"open the recording device", 0, "the device is busy"});
      return nullptr;
    }
    ++state_->opens;
    auto device = std::make_unique<Device>(*state_, notify);
    // Taken before ownership passes to the caller; the device's destructor sets it back to null.
    state_->device = device.get();
    return device;
  }

 private:
  std::shared_ptr<ScriptedWaveState> state_;
};

}  // namespace quillo::testing
