// Wakes a thread that waits both for work other threads hand it and for
// its message loop: on Linux the loop's descriptor, on Windows the thread's
// message queue, whose messages the wait delivers.
#pragma once

#include <chrono>
#include <cstdint>

namespace quillo::platform {

class ThreadWakeup {
 public:
  // Throws std::runtime_error when the system gives no means to wake.
  ThreadWakeup();
  ~ThreadWakeup();
  ThreadWakeup(const ThreadWakeup&) = delete;
  ThreadWakeup& operator=(const ThreadWakeup&) = delete;

  // From any thread: the wait under way, or else the next one, returns at once.
  void wake();
  // On the waiting thread: returns after wake(), when the message loop has
  // work (Linux: `loopFd` readable, -1 for none; Windows: a message in this
  // thread's queue, delivered before it returns), or after `timeout`.
  void wait(int loopFd, std::chrono::milliseconds timeout);

 private:
  intptr_t handle_;  // the eventfd on Linux, the event's HANDLE on Windows
};

}  // namespace quillo::platform
