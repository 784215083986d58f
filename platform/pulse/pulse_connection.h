// A connection to the PulseAudio server: a threaded main loop with a ready
// context. Everything that touches PulseAudio objects takes lock().
#pragma once

#include <pulse/pulseaudio.h>

#include <memory>
#include <string>

namespace quillo::platform {

class PulseConnection {
 public:
  // Connects to the default server ($PULSE_SERVER or the session's); null
  // when no server answers within a few seconds.
  static std::unique_ptr<PulseConnection> connect(const std::string& clientName);
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  pa_threaded_mainloop* loop() const { return loop_; }
  pa_context* context() const { return context_; }

  // Waits (with the loop locked) until `op` completes, then releases it.
  void wait(pa_operation* op);

  class Lock {
   public:
    explicit Lock(PulseConnection& c) : loop_(c.loop_) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

 private:
  PulseConnection() = default;
  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};

// Signals the loop; the userdata of every callback that wait() or a state wait needs.
void pulseSignal(pa_threaded_mainloop* loop);

}  // namespace quillo::platform
