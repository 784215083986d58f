// A thread's message queue: any thread posts, the owning thread waits for the
// next message. Stands in for thread messages (PostThreadMessage/GetMessage).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "ring_queue.h"

namespace quillo::platform {

struct ThreadMessage {
  uint32_t id = 0;
  uintptr_t param1 = 0;
  uintptr_t param2 = 0;
};

class MessageQueue {
 public:
  void post(const ThreadMessage& message);
  // Asks the owner to stop: waitMessage returns false once earlier messages are taken.
  void postQuit();
  // Blocks until a message arrives; false for the quit request.
  bool waitMessage(ThreadMessage& message);

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  RingQueue<ThreadMessage> messages_{64};
  bool quit_ = false;
};

}  // namespace quillo::platform
