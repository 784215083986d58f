/*
 * wake() adds one to an eventfd counter and wait() polls it beside the loop's descriptor, then
 * reads it back to zero, so several wakes before a wait end just one.
 */
#include "thread_wakeup.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <stdexcept>

namespace quillo::platform {

ThreadWakeup::ThreadWakeup() : handle_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (handle_ < 0) throw std::runtime_error("cannot make the host thread's wake-up descriptor");
}

ThreadWakeup::~ThreadWakeup() { close(static_cast<int>(handle_)); }

void ThreadWakeup::wake() {
  const uint64_t one = 1;
  (void)!write(static_cast<int>(handle_), &one, sizeof one);
}

void ThreadWakeup::wait(int loopFd, std::chrono::milliseconds timeout) {
  // poll skips a negative descriptor, so -1 leaves the wake-up and the timeout.
  pollfd fds[2] = {{static_cast<int>(handle_), POLLIN, 0}, {loopFd, POLLIN, 0}};
  poll(fds, 2, static_cast<int>(timeout.count()));
  uint64_t count = 0;
  (void)!read(static_cast<int>(handle_), &count, sizeof count);
}

}  // namespace quillo::platform
