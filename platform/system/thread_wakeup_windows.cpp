// The wake-up is an auto-reset event; the wait also returns for the
// thread's messages (the control's message-only window among them) and
// dispatches them, as a message loop of the thread does.
#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "thread_wakeup.h"

namespace quillo::platform {

namespace {

HANDLE eventOf(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

ThreadWakeup::ThreadWakeup() : handle_(reinterpret_cast<intptr_t>(CreateEventW(nullptr, FALSE, FALSE, nullptr))) {
  if (!handle_) throw std::runtime_error("cannot make the host thread's wake-up event");
}

ThreadWakeup::~ThreadWakeup() { CloseHandle(eventOf(handle_)); }

void ThreadWakeup::wake() { SetEvent(eventOf(handle_)); }

void ThreadWakeup::wait(int, std::chrono::milliseconds timeout) {
  HANDLE event = eventOf(handle_);
  MsgWaitForMultipleObjectsEx(1, &event, static_cast<DWORD>(std::max<long long>(timeout.count(), 0)), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace quillo::platform
