#include "message_queue.h"

namespace quillo::platform {

void MessageQueue::post(const ThreadMessage& message) {
  {
    std::lock_guard lock(mutex_);
    if (count_ == ring_.size()) {
      std::vector<ThreadMessage> larger(ring_.size() * 2);
      for (size_t i = 0; i < count_; ++i) larger[i] = ring_[(head_ + i) % ring_.size()];
      ring_.swap(larger);
      head_ = 0;
    }
    ring_[(head_ + count_) % ring_.size()] = message;
    ++count_;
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
  ready_.wait(lock, [this] { return quit_ || count_ > 0; });
  if (count_ == 0) return false;
  message = ring_[head_];
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return true;
}

}  // namespace quillo::platform
