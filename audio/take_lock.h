// The take-store lock: one re-entrant mutex over the take, the sample store
// and the capture engine's device state, named to the thread-safety
// analysis. Re-entrant, because an automatic stop runs the end-of-recording
// step inside an intake call, which already holds it.
#pragma once

#include <mutex>

#include "platform/system/thread_annotations.h"

namespace quillo::audio {

class QUILLO_CAPABILITY("mutex") TakeLock {
 public:
  void lock() QUILLO_ACQUIRE() { mutex_.lock(); }
  void unlock() QUILLO_RELEASE() { mutex_.unlock(); }
  // For a class given the lock by its owner, whose callers hold it under
  // the owner's name: tells the analysis it is held here.
  void assertHeld() const QUILLO_ASSERT_CAPABILITY(this) {}

 private:
  std::recursive_mutex mutex_;
};

// Holds the take-store lock for one scope.
class QUILLO_SCOPED_CAPABILITY TakeGuard {
 public:
  explicit TakeGuard(TakeLock& lock) QUILLO_ACQUIRE(lock) : lock_(lock) { lock_.lock(); }
  ~TakeGuard() QUILLO_RELEASE() { lock_.unlock(); }
  TakeGuard(const TakeGuard&) = delete;
  TakeGuard& operator=(const TakeGuard&) = delete;

 private:
  TakeLock& lock_;
};

}  // namespace quillo::audio
