// The apartment's wake-ups on Windows: a message-only window of the owning
// thread. Posted work posts one wake-up message to it, the next due timer is
// its window timer, and whichever message loop runs on the thread (the
// host's, or runOnce's) delivers both to its window procedure.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "apartment.h"

namespace quillo::platform {

namespace {

constexpr UINT kWakeMessage = WM_APP + 1;
constexpr UINT_PTR kTimerId = 1;
constexpr wchar_t kClassName[] = L"QuilloApartment";

}  // namespace

struct Apartment::Signals {
  HWND window = nullptr;
  DWORD owner = GetCurrentThreadId();
  std::atomic<bool> wakePosted{false};

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kWakeMessage || (message == WM_TIMER && wparam == kTimerId)) {
      if (auto* apartment = reinterpret_cast<Apartment*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        apartment->dispatchPending();
      return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }
};

Apartment::Apartment() : signals_(std::make_unique<Signals>()) {
  static std::once_flag registered;
  std::call_once(registered, [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Signals::windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
  });
  signals_->window =
      CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!signals_->window) throw std::runtime_error("apartment: no message window");
  SetWindowLongPtrW(signals_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Apartment::~Apartment() {
  SetWindowLongPtrW(signals_->window, GWLP_USERDATA, 0);
  DestroyWindow(signals_->window);
}

int Apartment::fd() const { return -1; }

void Apartment::wake() {
  // One wake-up message waits at a time; it is taken back in drainWakeups().
  if (!signals_->wakePosted.exchange(true)) PostMessageW(signals_->window, kWakeMessage, 0, 0);
}

void Apartment::drainWakeups() { signals_->wakePosted = false; }

void Apartment::armTimer() {
  // A window timer belongs to the window's own thread: another thread has
  // the owner re-arm it (dispatchPending() always does).
  if (GetCurrentThreadId() != signals_->owner) {
    wake();
    return;
  }
  if (timers_.empty()) {
    KillTimer(signals_->window, kTimerId);
    return;
  }
  const auto due =
      std::min_element(timers_.begin(), timers_.end(), [](auto& a, auto& b) { return a.due < b.due; })->due;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
  SetTimer(signals_->window, kTimerId, static_cast<UINT>(std::clamp<long long>(wait, USER_TIMER_MINIMUM, 0x7FFFFFFF)),
           nullptr);
}

void Apartment::watch(int, std::function<void()>) {}

void Apartment::unwatch(int) {}

bool Apartment::deliverWatched() { return false; }

bool Apartment::runOnce(std::chrono::milliseconds timeout) {
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(std::max<long long>(timeout.count(), 0)), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
  bool any = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // the host's own loop ends on it
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
    any = true;
  }
  return dispatchPending() || any;
}

}  // namespace quillo::platform
