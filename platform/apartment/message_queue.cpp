/*
 * Passes messages from posting threads to a waiting one, through a queue and a quit flag guarded
 * by one mutex.
 */
#include "message_queue.h"

namespace quillo::platform {

void MessageQueue::post(const ThreadMessage& message) {
  {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
  }
  ready_.notify_one();
}

void MessageQueue::postQuit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  ready_.notify_one();
}

bool MessageQueue::waitMessage(ThreadMessage& message) {
  std::unique_lock lock(mutex_);
  ready_.wait(lock, [this] { return quit_ || !messages_.empty(); });
  // Empty here means quit_ is set; it is never cleared, so later waits do not block.
  if (messages_.empty()) return false;
  message = messages_.front();
  messages_.pop_front();
  return true;
}

}  // namespace quillo::platform
