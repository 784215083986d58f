#include "pulse_connection.h"

#include <chrono>

namespace quillo::platform {

void pulseSignal(pa_threaded_mainloop* loop) { pa_threaded_mainloop_signal(loop, 0); }

std::unique_ptr<PulseConnection> PulseConnection::connect(const std::string& clientName) {
  std::unique_ptr<PulseConnection> c(new PulseConnection());
  c->loop_ = pa_threaded_mainloop_new();
  if (!c->loop_) return nullptr;
  c->context_ = pa_context_new(pa_threaded_mainloop_get_api(c->loop_), clientName.c_str());
  if (!c->context_) return nullptr;
  pa_context_set_state_callback(
      c->context_, [](pa_context*, void* loop) { pulseSignal(static_cast<pa_threaded_mainloop*>(loop)); },
      c->loop_);
  if (pa_context_connect(c->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return nullptr;
  if (pa_threaded_mainloop_start(c->loop_) < 0) return nullptr;
  Lock lock(*c);
  for (;;) {
    const auto state = pa_context_get_state(c->context_);
    if (state == PA_CONTEXT_READY) return c;
    if (!PA_CONTEXT_IS_GOOD(state)) return nullptr;
    pa_threaded_mainloop_wait(c->loop_);
  }
}

PulseConnection::~PulseConnection() {
  if (loop_) pa_threaded_mainloop_stop(loop_);
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  if (loop_) pa_threaded_mainloop_free(loop_);
}

void PulseConnection::wait(pa_operation* op) {
  if (!op) return;
  while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop_);
  pa_operation_unref(op);
}

}  // namespace quillo::platform
