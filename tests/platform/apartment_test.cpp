#include "platform/apartment/apartment.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace quillo::platform {
namespace {

using namespace std::chrono_literals;

struct Log final : WindowProc {
  void onMessage(uint32_t m, uintptr_t w, intptr_t l) override {
    messages.push_back({m, w, static_cast<uintptr_t>(l)});
    if (onAny) onAny();
  }
  void onTimer(uint32_t id) override { timers.push_back(id); if (onAny) onAny(); }
  void onPaint(bool erase) override { paints.push_back(erase); }
  std::vector<std::array<uintptr_t, 3>> messages;
  std::vector<uint32_t> timers;
  std::vector<bool> paints;
  std::function<void()> onAny;
};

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

TEST(Apartment, DescriptorBecomesReadableWhenWorkIsPosted) {
  auto& apartment = Apartment::current();
  Log log;
  auto window = apartment.createWindow(log);
  pollfd p{apartment.fd(), POLLIN, 0};
  apartment.dispatchPending();
  EXPECT_EQ(poll(&p, 1, 0), 0);
  std::thread([&] { window->post(7); }).join();
  EXPECT_EQ(poll(&p, 1, 1000), 1);
  apartment.dispatchPending();
  EXPECT_EQ(log.messages.size(), 1u);
}

TEST(Apartment, TimersRepeatUntilKilled) {
  auto& apartment = Apartment::current();
  Log log;
  auto window = apartment.createWindow(log);
  window->setTimer(0, 10);
  EXPECT_TRUE(apartment.runUntil([&] { return log.timers.size() >= 3; }, 2s));
  window->killTimer(0);
  const size_t fired = log.timers.size();
  apartment.runUntil([] { return false; }, 50ms);
  EXPECT_EQ(log.timers.size(), fired);
}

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

namespace quillo::platform {
namespace {

TEST(Apartment, WatchedDescriptorsAreServedOnTheOwningThread) {
  auto& apartment = Apartment::current();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  int calls = 0;
  apartment.watch(fds[0], [&] {
    char c;
    if (read(fds[0], &c, 1) == 1) ++calls;
  });
  std::thread([&] { EXPECT_EQ(write(fds[1], "x", 1), 1); }).join();
  pollfd p{apartment.fd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 1000), 1);  // an integrating host is woken too
  EXPECT_TRUE(apartment.runUntil([&] { return calls == 1; }, std::chrono::seconds(2)));
  apartment.unwatch(fds[0]);
  EXPECT_EQ(write(fds[1], "y", 1), 1);
  apartment.runUntil([] { return false; }, std::chrono::milliseconds(30));
  EXPECT_EQ(calls, 1);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace quillo::platform
