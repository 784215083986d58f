// The host's thread: it owns every page's control, runs the controls'
// message loop, and does the work the network side posts to it, in order.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hosts/embedding/control_creation.h"
#include "page_control.h"
#include "platform/system/thread_wakeup.h"

namespace quillo::web {

class HostThread {
 public:
  using Log = void (*)(const std::string& message);

  HostThread(std::string modulePath, Log log);
  ~HostThread() { stop(); }
  // Destroys the remaining controls on the host's thread and joins it;
  // work posted after it is dropped.
  void stop();
  HostThread(const HostThread&) = delete;
  HostThread& operator=(const HostThread&) = delete;

  // Each is posted and runs on the host's thread. `refused` is told why
  // when the page's control cannot be created.
  void openPage(uint64_t page, PageOutlet outlet, std::function<void(std::string)> refused);
  void callPage(uint64_t page, std::string message, std::function<void(std::string)> reply);
  void closePage(uint64_t page);

 private:
  void post(std::function<void()> job);
  void run();
  void waitForWork(std::chrono::milliseconds timeout);

  embedding::ControlFactory factory_;
  Log log_;
  std::map<uint64_t, std::unique_ptr<PageControl>> pages_;  // host's thread only
  std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  platform::ThreadWakeup wakeup_;
  std::thread thread_;
};

}  // namespace quillo::web
