/*
 * Queues messages, timers and repaint requests for windows and delivers them on the apartment's
 * thread. Window's methods record work in the apartment's lists under its mutex and wake the
 * thread; run() and runUntil() repeat runOnce(), which leads to dispatchPending() and from there
 * to one deliverer for each kind of work. The lists hold plain Window pointers, so ~Window takes
 * its own entries out through forget().
 */
#include "apartment.h"

#include <algorithm>

namespace quillo::platform {

Window::~Window() { apartment_.forget(this); }

void Window::post(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  {
    std::lock_guard lock(apartment_.mutex_);
    apartment_.posted_.push_back({this, message, wparam, lparam});
  }
  // Woken only after the message is queued, so the woken thread finds it.
  apartment_.wake();
}

void Window::invalidate(bool erase) {
  bool wasPending;
  {
    std::lock_guard lock(apartment_.mutex_);
    wasPending = paintPending_;
    paintPending_ = true;
    paintErase_ = paintErase_ || erase;
  }
  // A request already pending has had its wake-up, so only the first one wakes the thread.
  if (!wasPending) apartment_.wake();
}

void Window::setTimer(uint32_t id, uint32_t periodMs) {
  std::lock_guard lock(apartment_.mutex_);
  auto& timers = apartment_.timers_;
  std::erase_if(timers, [&](const Apartment::Timer& t) { return t.window == this && t.id == id; });
  // A period of 0 becomes 1 ms; otherwise the timer would be due again at once and
  // dispatchPending() could not finish its timer loop.
  const auto period = std::chrono::milliseconds(std::max<uint32_t>(periodMs, 1));
  timers.push_back({this, id, period, Apartment::Clock::now() + period});
  apartment_.armTimer();
}

void Window::killTimer(uint32_t id) {
  std::lock_guard lock(apartment_.mutex_);
  std::erase_if(apartment_.timers_,
                [&](const Apartment::Timer& t) { return t.window == this && t.id == id; });
  apartment_.armTimer();
}

Apartment& Apartment::current() {
  thread_local std::unique_ptr<Apartment> apartment(new Apartment());
  return *apartment;
}

// The caller owns the window; windows_ only refers to it. The lock is taken after the window is
// made so that, if push_back throws, it is released before ~Window locks the same mutex in
// forget().
std::unique_ptr<Window> Apartment::createWindow(WindowProc& proc) {
  std::unique_ptr<Window> window(new Window(*this, proc));
  std::lock_guard lock(mutex_);
  windows_.push_back(window.get());
  return window;
}

void Apartment::forget(Window* window) {
  std::lock_guard lock(mutex_);
  std::erase_if(posted_, [&](const Posted& p) { return p.window == window; });
  std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
  std::erase(windows_, window);
  armTimer();
}

// Each deliverer takes one item under the lock and runs its handler without
// it, so handlers may post, set timers or destroy windows (their own too).
bool Apartment::deliverOneMessage() {
  Posted p;
  {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return false;
    p = posted_.front();
    posted_.pop_front();
  }
  p.window->proc_.onMessage(p.message, p.wparam, p.lparam);
  return true;
}

bool Apartment::deliverOneTimer() {
  Window* window = nullptr;
  uint32_t id = 0;
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    for (auto& t : timers_) {
      // With a period of 100 ms and due at 1000: taken at 1030, the next is 1100, keeping the
      // beat; taken at 1350, it is 1400.
      if (t.due <= now) {
        window = t.window;
        id = t.id;
        // A late timer fires once, not once per missed period, as window timers do.
        t.due = std::max(t.due + t.period, now + t.period / 2);
        break;
      }
    }
    // Needed even when nothing was due: dispatchPending() has just drained the timer's wake-up,
    // and the next one must be set.
    armTimer();
  }
  if (!window) return false;
  window->proc_.onTimer(id);
  return true;
}

bool Apartment::deliverOnePaint() {
  Window* window = nullptr;
  bool erase = false;
  {
    std::lock_guard lock(mutex_);
    for (Window* w : windows_) {
      if (w->paintPending_) {
        window = w;
        erase = w->paintErase_;
        // Cleared before onPaint() runs, so an invalidate() from the handler counts as a new
        // request.
        w->paintPending_ = w->paintErase_ = false;
        break;
      }
    }
  }
  if (!window) return false;
  window->proc_.onPaint(erase);
  return true;
}

bool Apartment::dispatchPending() {
  const bool watchedRan = deliverWatched();
  // Drained before the queue is counted: a post that comes later leaves its wake-up standing,
  // while draining afterwards could swallow it.
  drainWakeups();
  size_t messages;
  {
    std::lock_guard lock(mutex_);
    messages = posted_.size();
  }
  bool any = watchedRan;
  // Only what was posted before this call, so a handler that posts cannot starve the loop.
  for (size_t i = 0; i < messages && deliverOneMessage(); ++i) any = true;
  while (deliverOneTimer()) any = true;
  while (deliverOnePaint()) any = true;
  // Work that arrived meanwhile must keep the descriptor readable.
  std::lock_guard lock(mutex_);
  if (!posted_.empty()) wake();
  return any;
}

void Apartment::run(const std::function<bool()>& done) {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (quit_) {
        // Taken back so that run() can be called again. A quit() made before run() ends that run
        // at once.
        quit_ = false;
        return;
      }
    }
    if (done && done()) return;
    // The wait is bounded so that done is asked again even when its condition changes without a
    // wake-up.
    runOnce(std::chrono::milliseconds(100));
  }
}

// Pays no heed to quit_, so a quit() made meanwhile stays set for the next run().
bool Apartment::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    // At least one pass, so even a timeout shorter than a millisecond delivers what is pending.
    runOnce(std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(50)));
    if (left.count() <= 0) return done();
  }
}

void Apartment::quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake();
}

}  // namespace quillo::platform
