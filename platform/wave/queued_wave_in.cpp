/*
 * Keeps pointers to the caller's buffers in the order they were added and fills them from the
 * backend's thread. A buffer must be prepared before it is added, and its memory must stay valid
 * until it comes back in a kWaveInData message. Full buffers are posted as they fill; reset()
 * posts the rest.
 */
#include "queued_wave_in.h"

#include <algorithm>
#include <cstring>

namespace quillo::platform {

bool QueuedWaveInDevice::prepare(WaveBuffer& buffer) {
  // A zero length would make spaceInFrontBuffer() answer 0, the same as for an empty queue.
  if (!buffer.data || buffer.length == 0) return false;
  buffer.prepared = true;
  return true;
}

bool QueuedWaveInDevice::unprepare(WaveBuffer& buffer) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < queue_.size(); ++i)
    if (queue_[i] == &buffer) return false;
  buffer.prepared = false;
  return true;
}

bool QueuedWaveInDevice::add(WaveBuffer& buffer) {
  if (!buffer.prepared) return false;
  std::lock_guard lock(mutex_);
  buffer.bytesRecorded = 0;
  queue_.push_back(&buffer);
  return true;
}

bool QueuedWaveInDevice::start() {
  {
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  return onStart();
}

bool QueuedWaveInDevice::stop() {
  {
    // Cleared before the backend stops, so bytes still arriving meanwhile are discarded by
    // deliver().
    std::lock_guard lock(mutex_);
    started_ = false;
  }
  return onStop();
}

bool QueuedWaveInDevice::reset() {
  const bool stopped = stop();
  std::lock_guard lock(mutex_);
  while (!queue_.empty()) returnFront();
  return stopped;
}

void QueuedWaveInDevice::returnFront() {
  WaveBuffer* buffer = queue_.front();
  queue_.pop_front();
  notify_.post({kWaveInData, reinterpret_cast<uintptr_t>(this), reinterpret_cast<uintptr_t>(buffer)});
}

void QueuedWaveInDevice::deliver(const char* bytes, size_t count) {
  std::lock_guard lock(mutex_);
  // With two 2000-byte buffers queued, 3000 bytes fill and post the first and leave 1000 in the
  // second, which waits for more.
  while (started_ && count > 0 && !queue_.empty()) {
    WaveBuffer* buffer = queue_.front();
    const size_t n = std::min<size_t>(count, buffer->length - buffer->bytesRecorded);
    std::memcpy(buffer->data + buffer->bytesRecorded, bytes, n);
    buffer->bytesRecorded += static_cast<uint32_t>(n);
    bytes += n;
    count -= n;
    if (buffer->bytesRecorded == buffer->length) returnFront();
  }
}

size_t QueuedWaveInDevice::spaceInFrontBuffer() {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return 0;
  return queue_.front()->length - queue_.front()->bytesRecorded;
}

bool QueuedWaveInDevice::isStarted() {
  std::lock_guard lock(mutex_);
  return started_;
}

}  // namespace quillo::platform
