// The take-store lock: one re-entrant mutex over the take, the sample store
// and the recording state, named to the thread-safety analysis. Re-entrant,
// because an automatic stop runs the end-of-recording step inside an intake
// call, which already holds it. Also the plain lock of the same form that
// the capture engine keeps over its device.
#pragma once

#include <mutex>

#include "platform/system/thread_annotations.h"

namespace quillo::audio {

template <typename Mutex>
class QUILLO_CAPABILITY("mutex") AnnotatedLock {
 public:
  void lock() QUILLO_ACQUIRE() { mutex_.lock(); }
  void unlock() QUILLO_RELEASE() { mutex_.unlock(); }
  // For a class given the lock by its owner, whose callers hold it under
  // the owner's name: tells the analysis it is held here.
  void assertHeld() const QUILLO_ASSERT_CAPABILITY(this) {}

 private:
  Mutex mutex_;
};

using TakeLock = AnnotatedLock<std::recursive_mutex>;
using DeviceLock = AnnotatedLock<std::mutex>;

// Holds a lock for one scope.
template <typename Lock>
class QUILLO_SCOPED_CAPABILITY Guard {
 public:
  explicit Guard(Lock& lock) QUILLO_ACQUIRE(lock) : lock_(lock) { lock_.lock(); }
  ~Guard() QUILLO_RELEASE() { lock_.unlock(); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  Lock& lock_;
};

using TakeGuard = Guard<TakeLock>;
using DeviceGuard = Guard<DeviceLock>;

}  // namespace quillo::audio
