// A connection to the PulseAudio server: a threaded main loop with a ready
// context. Everything that touches PulseAudio objects takes lock().
// Every wait for the server is bounded (QUILLO_PULSE_TIMEOUT_MS, 5000 unless
// set): a server that stops answering fails the call instead of holding the
// caller's thread.
#pragma once

#include <pulse/pulseaudio.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/system/system_error.h"

namespace quillo::platform {

class PulseConnection {
 public:
  // Connects to the default server ($PULSE_SERVER or the session's); null,
  // with `record` (a service's last error) holding the server's code and
  // text, when none answers within the time-out. `record` is left alone on
  // success.
  static std::unique_ptr<PulseConnection> connect(const std::string& clientName, SystemError& record);
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  pa_threaded_mainloop* loop() const { return loop_; }
  pa_context* context() const { return context_; }

  // Waits (with the loop locked) until `op` completes, then releases it.
  // False when there was no operation or the server did not answer in time.
  bool wait(pa_operation* op);
  // Waits (with the loop locked, woken by the loop's signal) until `done`
  // holds; false when the time-out passed first.
  bool waitUntil(const std::function<bool()>& done);

  // Why the last call failed: the time-out, or the server's own text.
  std::string failure() const;
  // The same as a record of `operation`: the context's error code
  // (pa_context_errno; ETIMEDOUT for the time-out) and failure()'s text.
  SystemError cause(std::string operation) const;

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
  bool timedOut_ = false;
};

// The time-out of every wait for the server, in milliseconds.
int pulseTimeoutMs();

// Signals the loop; the userdata of every callback that wait() or a state wait needs.
void pulseSignal(pa_threaded_mainloop* loop);

}  // namespace quillo::platform
