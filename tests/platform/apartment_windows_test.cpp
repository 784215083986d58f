// The apartment as a message-only window: whatever message loop the host
// thread runs delivers its work.
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "platform/apartment/apartment.h"
#include "window_log.h"

namespace quillo::platform {
namespace {

using namespace std::chrono_literals;
using testing::Log;

// Runs the thread's plain message loop until it gets WM_QUIT or `limitMs` passes.
void runHostLoop(UINT limitMs) {
  // Without a window, SetTimer picks the identifier itself and returns it; the loop knows its own
  // timer by that value and the null window.
  const UINT_PTR guard = SetTimer(nullptr, 0, limitMs, nullptr);
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error, and both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == guard) break;
    DispatchMessageW(&message);
  }
  KillTimer(nullptr, guard);
}

TEST(ApartmentWindow, TheHostsOwnMessageLoopDeliversMessagesTimersAndRepaints) {
  auto& apartment = Apartment::current();
  Log log;
  auto window = apartment.createWindow(log);
  window->setTimer(5, 10);
  std::thread([&] {
    for (uintptr_t i = 0; i < 50; ++i) window->post(2024, i, -1);
    window->invalidate(false);
    window->invalidate(true);
  }).join();
  // Set after the join and before the loop starts, so no delivery is missed. The quit request ends
  // the loop as soon as enough has arrived; the 5000 ms are only the limit for a failing run.
  log.onAny = [&] {
    if (log.messages.size() == 50 && log.timers.size() >= 2) PostQuitMessage(0);
  };
  runHostLoop(5000);
  window->killTimer(5);
  ASSERT_EQ(log.messages.size(), 50u);
  for (uintptr_t i = 0; i < 50; ++i) EXPECT_EQ(log.messages[i][1], i);
  EXPECT_GE(log.timers.size(), 2u);
  EXPECT_EQ(log.paints, std::vector<bool>{true});
}

// Win32 wants a window's timer set by the thread that owns the window, which makes a call from
// another thread the case to cover.
TEST(ApartmentWindow, ATimerSetFromAnotherThreadRunsOnTheOwningThread) {
  auto& apartment = Apartment::current();
  Log log;
  auto window = apartment.createWindow(log);
  const DWORD owner = GetCurrentThreadId();
  DWORD ranOn = 0;
  log.onAny = [&] { ranOn = GetCurrentThreadId(); };
  std::thread([&] { window->setTimer(9, 20); }).join();
  EXPECT_TRUE(apartment.runUntil([&] { return !log.timers.empty(); }, 2s));
  window->killTimer(9);
  EXPECT_EQ(log.timers.front(), 9u);
  EXPECT_EQ(ranOn, owner);
}

// If runOnce swallowed WM_QUIT, the host's own loop would not end. The exit code 3 must survive
// too, and PM_REMOVE takes the request away so that it cannot stop a later test's loop.
TEST(ApartmentWindow, RunOnceLeavesAQuitRequestToTheHostsLoop) {
  auto& apartment = Apartment::current();
  PostQuitMessage(3);
  apartment.runOnce(0ms);
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
}  // namespace quillo::platform
