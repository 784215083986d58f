/*
 * Runs a PulseAudio context on its own loop thread and turns its asynchronous replies into bounded
 * waits. connect() sets up loop and context, starts the thread and waits for the context to
 * settle. Callers issue a request under the lock and sleep in wait(), which callbacks on the loop
 * thread end through pulseSignal. waitUntil() clears timedOut_ when it starts, so failure() and
 * cause() have to be asked before the next wait.
 */
#include "pulse_connection.h"

#include <pulse/rtclock.h>

#include <cerrno>
#include <cstdlib>

namespace quillo::platform {

void pulseSignal(pa_threaded_mainloop* loop) { pa_threaded_mainloop_signal(loop, 0); }

int pulseTimeoutMs() {
  // Read once, on first use; later changes to the variable have no effect. Unset, empty, "abc" and
  // "-5" all give 5000.
  static const int timeout = [] {
    const char* setting = std::getenv("QUILLO_PULSE_TIMEOUT_MS");
    const int value = setting && *setting ? std::atoi(setting) : 0;
    return value > 0 ? value : 5000;
  }();
  return timeout;
}

std::unique_ptr<PulseConnection> PulseConnection::connect(const std::string& clientName, SystemError& record) {
  std::unique_ptr<PulseConnection> c(new PulseConnection());
  auto refuse = [&](SystemError why) -> std::unique_ptr<PulseConnection> {
    record = std::move(why);
    return nullptr;
  };
  c->loop_ = pa_threaded_mainloop_new();
  if (!c->loop_) return refuse({"pa_threaded_mainloop_new", 0, "no main loop"});
  c->context_ = pa_context_new(pa_threaded_mainloop_get_api(c->loop_), clientName.c_str());
  if (!c->context_) return refuse({"pa_context_new", 0, "no context"});
  pa_context_set_state_callback(
      c->context_, [](pa_context*, void* loop) { pulseSignal(static_cast<pa_threaded_mainloop*>(loop)); },
      c->loop_);
  if (pa_context_connect(c->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return refuse(c->cause("pa_context_connect"));
  if (pa_threaded_mainloop_start(c->loop_) < 0)
    return refuse({"pa_threaded_mainloop_start", 0, "the main loop does not start"});
  // Declared after c, so on a refusal it unlocks before c is destroyed; the loop must not be
  // stopped with the lock held.
  Lock lock(*c);
  // A failed or terminated context also ends the wait, so a refused connection does not use up the
  // time-out.
  const bool settled = c->waitUntil([&] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(c->context_)) ||
                                                 pa_context_get_state(c->context_) == PA_CONTEXT_READY; });
  if (settled && pa_context_get_state(c->context_) == PA_CONTEXT_READY) return c;
  return refuse(c->cause("pa_context_connect"));
}

PulseConnection::~PulseConnection() {
  // Stopping the thread first lets the context be taken down without the lock.
  if (loop_) pa_threaded_mainloop_stop(loop_);
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  if (loop_) pa_threaded_mainloop_free(loop_);
}

bool PulseConnection::waitUntil(const std::function<bool()>& done) {
  timedOut_ = false;
  const pa_usec_t deadline = pa_rtclock_now() + pa_usec_t(pulseTimeoutMs()) * 1000;
  // A timer on the loop wakes the wait at the deadline even when the server sends nothing.
  pa_time_event* timer = pa_context_rttime_new(
      context_, deadline,
      [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* loop) {
        pulseSignal(static_cast<pa_threaded_mainloop*>(loop));
      },
      loop_);
  while (!done()) {
    if (pa_rtclock_now() >= deadline) {
      timedOut_ = true;
      break;
    }
    // Releases the lock while asleep. Any signal may wake it, so the loop tests the condition
    // again.
    pa_threaded_mainloop_wait(loop_);
  }
  if (timer) pa_threaded_mainloop_get_api(loop_)->time_free(timer);
  return !timedOut_;
}

bool PulseConnection::wait(pa_operation* op) {
  if (!op) return false;
  const bool done = waitUntil([&] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
  // Keeps a late reply from calling back with userdata on a stack frame that is gone.
  if (!done) pa_operation_cancel(op);
  // An operation also stops running when it is cancelled, for instance by a lost connection; that
  // does not count as completed.
  const bool completed = done && pa_operation_get_state(op) == PA_OPERATION_DONE;
  pa_operation_unref(op);
  return completed;
}

std::string PulseConnection::failure() const {
  if (timedOut_) return "the audio server did not answer within " + std::to_string(pulseTimeoutMs()) + " ms";
  return pa_strerror(pa_context_errno(context_));
}

SystemError PulseConnection::cause(std::string operation) const {
  return {std::move(operation), timedOut_ ? ETIMEDOUT : pa_context_errno(context_), failure()};
}

}  // namespace quillo::platform
