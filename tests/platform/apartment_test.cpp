/*
 * Checks how an Apartment delivers messages, repaints and timers to its windows. Each test takes
 * the calling thread's apartment and gives a window a Log that records what arrives, then runs the
 * loop with dispatchPending or runUntil before reading it. The Log is declared before the window,
 * so it outlives it.
 */
#include "platform/apartment/apartment.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "window_log.h"

namespace quillo::platform {
namespace {

using namespace std::chrono_literals;
using testing::Log;

TEST(Apartment, MessagesFromOtherThreadsArriveInOrderOnTheOwningThread) {
  auto& apartment = Apartment::current();
  Log log;
  auto window = apartment.createWindow(log);
  std::thread poster([&] {
    for (uintptr_t i = 0; i < 100; ++i) window->post(2024, i, -1);
  });
  poster.join();
  EXPECT_TRUE(apartment.runUntil([&] { return log.messages.size() == 100; }, 2s));
  for (uintptr_t i = 0; i < 100; ++i) EXPECT_EQ(log.messages[i][1], i);
}

// Three requests before a dispatch give one paint, with the erase set because one of them asked
// for it. The paint uses the flag up: the next request paints without it.
TEST(Apartment, RepaintRequestsCoalesceAndKeepTheErase) {
  auto& apartment = Apartment::current();
  Log log;
  auto window = apartment.createWindow(log);
  window->invalidate(false);
  window->invalidate(true);
  window->invalidate(false);
  apartment.dispatchPending();
  EXPECT_EQ(log.paints, std::vector<bool>{true});
  window->invalidate(false);
  apartment.dispatchPending();
  EXPECT_EQ(log.paints, (std::vector<bool>{true, false}));
}

TEST(Apartment, TimersRepeatUntilKilled) {
  auto& apartment = Apartment::current();
  Log log;
  auto window = apartment.createWindow(log);
  window->setTimer(0, 10);
  EXPECT_TRUE(apartment.runUntil([&] { return log.timers.size() >= 3; }, 2s));
  window->killTimer(0);
  const size_t fired = log.timers.size();
  // The condition is never true, so the loop runs the full 50 ms, five periods of the killed
  // timer.
  apartment.runUntil([] { return false; }, 50ms);
  EXPECT_EQ(log.timers.size(), fired);
}

// The handler for `a` destroys `b` in the middle of a dispatch, so the message and the repaint
// still waiting for `b` must be dropped.
TEST(Apartment, AHandlerMayDestroyAWindowWithMessagesStillQueued) {
  auto& apartment = Apartment::current();
  Log first, second;
  auto a = apartment.createWindow(first);
  auto b = apartment.createWindow(second);
  first.onAny = [&] { b.reset(); };
  a->post(1);
  b->post(2);
  b->invalidate(true);
  apartment.dispatchPending();
  EXPECT_EQ(first.messages.size(), 1u);
  EXPECT_TRUE(second.messages.empty());
  EXPECT_TRUE(second.paints.empty());
}

}  // namespace
}  // namespace quillo::platform
