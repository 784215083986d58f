// The host apartment: the thread that owns controls, with their windows'
// posted messages, timers and repaint requests. A host either runs the loop
// or integrates it: on Linux by polling fd() and calling dispatchPending(),
// on Windows, where the apartment is a message-only window, with any message
// loop of its thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace quillo::platform {

class Apartment;

// What a control's window does with what the apartment delivers to it.
class WindowProc {
 public:
  virtual void onMessage(uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
  virtual void onTimer(uint32_t id) = 0;
  virtual void onPaint(bool erase) = 0;

 protected:
  ~WindowProc() = default;
};

// A control's window. post() and invalidate() may be called from any thread;
// everything is delivered on the apartment's thread.
class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void post(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
  // Requests one repaint; requests before it is delivered merge into one,
  // erasing when any of them asked for it.
  void invalidate(bool erase);
  // Timers run on the apartment's thread; setting an existing id restarts it.
  void setTimer(uint32_t id, uint32_t periodMs);
  void killTimer(uint32_t id);

  Apartment& apartment() const { return apartment_; }

 private:
  friend class Apartment;
  Window(Apartment& apartment, WindowProc& proc) : apartment_(apartment), proc_(proc) {}
  Apartment& apartment_;
  WindowProc& proc_;
  bool paintPending_ = false;  // guarded by the apartment's mutex
  bool paintErase_ = false;
};

class Apartment {
 public:
  using Clock = std::chrono::steady_clock;

  // The calling thread's apartment, created on first use.
  static Apartment& current();
  ~Apartment();
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

  std::unique_ptr<Window> createWindow(WindowProc& proc);

  // Linux: readable whenever messages, repaints or due timers wait to be
  // dispatched. Windows: -1 (the thread's message queue wakes the host).
  int fd() const;
  // Delivers what is pending now: posted messages in order, then due timers,
  // then repaints. Returns whether anything was delivered.
  bool dispatchPending();
  // Waits up to `timeout` for work and dispatches it; false when nothing came.
  bool runOnce(std::chrono::milliseconds timeout);
  // Runs until quit() (from any thread) or until `done` holds after a dispatch.
  void run(const std::function<bool()>& done = {});
  // Runs until `done` holds or `timeout` passes; returns whether `done` held.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  void quit();

  // Linux: calls `onReadable` on this thread whenever `fd` is readable (a
  // window system's connection, say); the apartment's own descriptor then
  // wakes too. Windows has no descriptors to watch: nothing is called.
  void watch(int fd, std::function<void()> onReadable);
  void unwatch(int fd);

 private:
  friend class Window;
  struct Posted {
    Window* window;
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
  };
  struct Timer {
    Window* window;
    uint32_t id;
    Clock::duration period;
    Clock::time_point due;
  };

  Apartment();
  void wake();
  void drainWakeups();
  void armTimer();  // with mutex_ held
  struct Signals;     // how the backend wakes the thread
  void forget(Window* window);
  bool deliverOneMessage();
  bool deliverOneTimer();
  bool deliverOnePaint();
  bool deliverWatched();

  std::mutex mutex_;
  std::deque<Posted> posted_;
  std::vector<Timer> timers_;
  std::vector<Window*> windows_;
  std::vector<std::pair<int, std::function<void()>>> watched_;  // owning thread only
  bool quit_ = false;
  std::unique_ptr<Signals> signals_;
};

}  // namespace quillo::platform
