// The capture engine: the input device, twenty capture buffers circulating
// between it and the capture thread, and the thread, which hands every
// filled buffer to the receiver and gives it back to the device.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/apartment/message_queue.h"
#include "platform/wave/wave_in.h"
#include "take_lock.h"

namespace quillo::audio {

class SampleReceiver {
 public:
  // On the capture thread, under the take-store lock, with `words` 16-bit
  // words of the recording format straight from the capture buffer.
  virtual void receiveSamples(const uint16_t* words, int32_t wordCount) = 0;
  // On the capture thread with no lock held, once an automatic stop has
  // closed the device (or found it refusing to stop), before the pause.
  virtual void automaticStopClosed() = 0;

 protected:
  ~SampleReceiver() = default;
};

class CaptureEngine {
 public:
  static constexpr int kBufferCount = 20;
  static constexpr int32_t kBufferWords = 3200;  // 6400 bytes whatever the format

  // `lock` is the take-store lock: the capture thread hands every buffer to
  // the receiver under it, so a stop made under it sees every buffer before
  // it or none. The device itself is driven under a lock of the engine's
  // own, never under the take-store lock.
  CaptureEngine(std::unique_ptr<platform::WaveIn> input, TakeLock& lock);
  ~CaptureEngine();
  CaptureEngine(const CaptureEngine&) = delete;
  CaptureEngine& operator=(const CaptureEngine&) = delete;

  void setReceiver(SampleReceiver* receiver) { receiver_ = receiver; }

  // Opens and starts the device, with the take-store lock released.
  bool start() QUILLO_EXCLUDES(lock_);  // 16000 Hz, 16 bits
  bool start(int32_t rate, int32_t bits) QUILLO_EXCLUDES(lock_);
  // With the take-store lock held: no buffer handled after it reaches the
  // receiver. The device is stopped and closed by the next settle (or
  // start); a stop on the capture thread (the automatic stop) settles by
  // itself once the thread holds no lock.
  void stop();

  // Closes a device stopped since the last settle, then takes the pause that
  // follows every close, with the take-store lock released. On the host
  // thread it also waits until the capture thread has handled every buffer
  // the closed device returned, so none of them can be taken for a buffer
  // of the next device.
  void settle() QUILLO_EXCLUDES(lock_, deviceLock_);

  bool onCaptureThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  bool running() const { return running_.load(); }
  // Why the last start failed, or why the running device stopped
  // delivering; "" when neither.
  std::string fault() const QUILLO_EXCLUDES(deviceLock_);
  bool deviceOpen() const QUILLO_EXCLUDES(deviceLock_);

 private:
  bool open() QUILLO_REQUIRES(deviceLock_);
  std::string inputFault(const std::string& otherwise) const;
  // Keeps and traces the cause of a failed start (the device's own when it gave one); false.
  bool fail(const std::string& what) QUILLO_REQUIRES(deviceLock_);
  // The device stop and close a stop left due; a device that refuses to stop stays open.
  void closeStopped() QUILLO_REQUIRES(deviceLock_);
  void close() QUILLO_REQUIRES(deviceLock_);
  // Hands one returned buffer to the receiver and back to the device.
  void handle(platform::WaveBuffer& buffer) QUILLO_EXCLUDES(lock_, deviceLock_);
  void captureLoop() QUILLO_EXCLUDES(lock_, deviceLock_);
  void drain();

  static constexpr uint32_t kDrainMessage = 0x8000;

  mutable DeviceLock deviceLock_;
  int32_t rate_ QUILLO_GUARDED_BY(deviceLock_) = 16000;
  int32_t bits_ QUILLO_GUARDED_BY(deviceLock_) = 16;
  std::unique_ptr<platform::WaveIn> input_;
  std::unique_ptr<platform::WaveInDevice> device_ QUILLO_GUARDED_BY(deviceLock_);
  // Words, so that the receiver reads them as such: the device fills them as bytes.
  std::array<std::array<uint16_t, kBufferWords>, kBufferCount> buffers_{};
  std::array<platform::WaveBuffer, kBufferCount> headers_ QUILLO_GUARDED_BY(deviceLock_){};
  platform::WaveFormat format_ QUILLO_GUARDED_BY(deviceLock_);
  std::string fault_ QUILLO_GUARDED_BY(deviceLock_);
  std::atomic<int> running_{0};
  std::atomic<bool> closeDue_{false};  // stopped, not yet closed
  bool closedSinceSettle_ QUILLO_GUARDED_BY(deviceLock_) = false;
  // Set by a stop on the capture thread, which then settles; only that thread touches it.
  bool stoppedOnCaptureThread_ = false;
  TakeLock& lock_;
  SampleReceiver* receiver_ = nullptr;
  platform::MessageQueue messages_;
  std::mutex drainMutex_;
  std::condition_variable drained_;
  uint64_t drainsAsked_ = 0;
  uint64_t drainsDone_ = 0;
  std::thread thread_;  // last: it runs as soon as it exists
};

}  // namespace quillo::audio
