// The apartment's descriptor, for hosts that integrate its loop into their own.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

#include "platform/apartment/apartment.h"
#include "window_log.h"

namespace quillo::platform {
namespace {

using testing::Log;

// The first dispatch drains earlier work, so the poll without a wait must find nothing. Joining
// the poster before the second poll means the message is already queued.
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


// The callback reads the byte itself; left in the pipe, it would keep the descriptor readable.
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
  // Stop watching before the descriptor is closed, since the system may give its number to another
  // file. The second byte stays unread, and the 30 ms run gives a wrong callback time to show.
  apartment.unwatch(fds[0]);
  EXPECT_EQ(write(fds[1], "y", 1), 1);
  apartment.runUntil([] { return false; }, std::chrono::milliseconds(30));
  EXPECT_EQ(calls, 1);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace quillo::platform
