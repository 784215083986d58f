// The reference count of a COM object implementing `Interfaces`: AddRef and
// Release for all of them at once, starting at one reference and deleting
// the object, as a `Derived`, when the last one goes. `Derived` befriends
// this base when its destructor is private.
#pragma once

#include <atomic>

#include "com_types.h"

namespace quillo::com {

template <typename Derived, typename... Interfaces>
class RefCounted : public Interfaces... {
 public:
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

 protected:
  RefCounted() = default;
  ~RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace quillo::com
