#include "host_thread.h"

#include "protocol.h"

namespace quillo::web {

HostThread::HostThread(std::string modulePath, Log log)
    : factory_(std::move(modulePath), log), log_(log) {
  thread_ = std::thread([this] { run(); });
}

void HostThread::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wakeup_.wake();
  thread_.join();
}

void HostThread::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wakeup_.wake();
}

void HostThread::openPage(uint64_t page, PageOutlet outlet, std::function<void(std::string)> refused) {
  post([this, page, outlet = std::move(outlet), refused = std::move(refused)]() mutable {
    try {
      pages_[page] = std::make_unique<PageControl>(factory_, std::move(outlet));
    } catch (const std::exception& e) {
      log_(std::string("no control for a page: ") + e.what());
      refused(e.what());
    }
  });
}

void HostThread::callPage(uint64_t page, std::string message, std::function<void(std::string)> reply) {
  post([this, page, message = std::move(message), reply = std::move(reply)] {
    auto it = pages_.find(page);
    reply(it != pages_.end() ? it->second->answer(message) : errorAnswer(nullptr, kNoControl));
  });
}

void HostThread::closePage(uint64_t page) {
  post([this, page] { pages_.erase(page); });
}

void HostThread::waitForWork(std::chrono::milliseconds timeout) {
  wakeup_.wait(pages_.empty() ? -1 : pages_.begin()->second->handle().messageLoopFd(), timeout);
}

void HostThread::run() {
  for (;;) {
    std::deque<std::function<void()>> jobs;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      jobs.swap(jobs_);
    }
    for (auto& job : jobs) job();
    bool framesWait = false;
    if (!pages_.empty()) {
      pages_.begin()->second->handle().dispatchMessages();
      const auto now = PageControl::Clock::now();
      for (auto& [id, page] : pages_) framesWait |= page->sendFrameIfDue(now);
    }
    bool more;
    {
      std::lock_guard lock(mutex_);
      more = !jobs_.empty() || stopping_;
    }
    if (!more) waitForWork(framesWait ? kFrameInterval : std::chrono::milliseconds(200));
  }
  pages_.clear();
}

}  // namespace quillo::web
