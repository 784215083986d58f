// The buffer queue shared by the wave-input backends: the backend's own
// thread hands captured bytes to deliver(), which fills the queued buffers
// in order and posts each one to the owner's queue as it fills.
#pragma once

#include <mutex>

#include "../apartment/ring_queue.h"
#include "wave_in.h"

namespace quillo::platform {

class QueuedWaveInDevice : public WaveInDevice {
 public:
  bool prepare(WaveBuffer& buffer) override;
  bool unprepare(WaveBuffer& buffer) override;
  bool add(WaveBuffer& buffer) override;
  bool start() override;
  bool stop() override;
  bool reset() override;

 protected:
  explicit QueuedWaveInDevice(MessageQueue& notify) : notify_(notify) {}
  // Backend hooks, called without the queue lock held.
  virtual bool onStart() = 0;
  virtual bool onStop() = 0;
  // Bytes captured while started. With no buffer queued they are lost, as
  // on a real device that overruns.
  void deliver(const char* bytes, size_t count);
  // Bytes that would fill the front buffer (0 when none is queued).
  size_t spaceInFrontBuffer();
  bool isStarted();

 private:
  void returnFront();  // with mutex_ held

  MessageQueue& notify_;
  std::mutex mutex_;
  RingQueue<WaveBuffer*> queue_;
  bool started_ = false;
};

}  // namespace quillo::platform
