// The apartment's wake-ups on Linux: an eventfd for posted work and a timerfd
// for the next due timer, both in one epoll set with the watched descriptors.
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "apartment.h"

namespace quillo::platform {

// -1 stands for a descriptor not opened.
struct Apartment::Signals {
  int epollFd = -1;
  int eventFd = -1;
  int timerFd = -1;
};

Apartment::Apartment() : signals_(std::make_unique<Signals>()) {
  signals_->epollFd = epoll_create1(EPOLL_CLOEXEC);
  // Non-blocking, because drainWakeups() reads both descriptors whether or not either has fired.
  signals_->eventFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  signals_->timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (signals_->epollFd < 0 || signals_->eventFd < 0 || signals_->timerFd < 0)
    throw std::runtime_error("apartment: no file descriptors");
  for (int fd : {signals_->eventFd, signals_->timerFd}) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(signals_->epollFd, EPOLL_CTL_ADD, fd, &ev);
  }
}

Apartment::~Apartment() {
  close(signals_->timerFd);
  close(signals_->eventFd);
  close(signals_->epollFd);
}

int Apartment::fd() const { return signals_->epollFd; }

// Adds one to the eventfd's counter. Wake-ups add up and a single read clears them: after three
// calls, one read returns 3 and leaves 0.
void Apartment::wake() {
  const uint64_t one = 1;
  [[maybe_unused]] auto n = write(signals_->eventFd, &one, sizeof one);
}

void Apartment::drainWakeups() {
  uint64_t count;
  [[maybe_unused]] auto a = read(signals_->eventFd, &count, sizeof count);
  [[maybe_unused]] auto b = read(signals_->timerFd, &count, sizeof count);
}

void Apartment::armTimer() {
  // All zeros disarms the timer, which is what remains when timers_ is empty. The interval stays
  // zero, so each arming fires once.
  itimerspec timer{};
  if (!timers_.empty()) {
    const auto due = std::min_element(timers_.begin(), timers_.end(), [](auto& a, auto& b) {
                       return a.due < b.due;
                     })->due;
    // An overdue timer would give a wait of zero or less, and zero disarms; 1 ns makes it fire at
    // once.
    auto wait = std::max(due - Clock::now(), Clock::duration(std::chrono::nanoseconds(1)));
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    // 2,500,000,000 ns becomes 2 s and 500,000,000 ns; the nanosecond part must stay below one
    // second.
    timer.it_value.tv_sec = ns / 1'000'000'000;
    timer.it_value.tv_nsec = ns % 1'000'000'000;
  }
  timerfd_settime(signals_->timerFd, 0, &timer, nullptr);
}

void Apartment::watch(int fd, std::function<void()> onReadable) {
  // Replaces an earlier watch on the same descriptor, since epoll refuses to add one twice.
  unwatch(fd);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.fd = fd;
  epoll_ctl(signals_->epollFd, EPOLL_CTL_ADD, fd, &ev);
  watched_.emplace_back(fd, std::move(onReadable));
}

void Apartment::unwatch(int fd) {
  if (std::erase_if(watched_, [&](const auto& w) { return w.first == fd; }))
    epoll_ctl(signals_->epollFd, EPOLL_CTL_DEL, fd, nullptr);
}

bool Apartment::deliverWatched() {
  if (watched_.empty()) return false;
  epoll_event events[8];
  // Does not wait. The apartment's own two descriptors may show up as well but match nothing in
  // watched_; what does not fit in eight events stays ready for the next call.
  const int n = epoll_wait(signals_->epollFd, events, 8, 0);
  // The callbacks are copied first because they may call watch() or unwatch(), which change
  // watched_.
  std::vector<std::function<void()>> ready;
  for (int i = 0; i < n; ++i)
    for (const auto& [fd, onReadable] : watched_)
      if (fd == events[i].data.fd) ready.push_back(onReadable);
  for (auto& onReadable : ready) onReadable();
  return !ready.empty();
}

bool Apartment::runOnce(std::chrono::milliseconds timeout) {
  epoll_event ev;
  int n;
  do {
    // Only waits: the set is level-triggered, so the event is still there for dispatchPending(). A
    // signal restarts the wait with the full timeout.
    n = epoll_wait(signals_->epollFd, &ev, 1, static_cast<int>(timeout.count()));
  } while (n < 0 && errno == EINTR);
  // A wake-up that delivers nothing, such as quit()'s, still counts as true.
  return dispatchPending() || n > 0;
}

}  // namespace quillo::platform
