// An owning interface pointer: one reference, released when it goes. The
// member names are those of the Windows SDK's Microsoft::WRL::ComPtr, so a
// build on the system's COM types can make this an alias of it.
#pragma once

#include <cstddef>
#include <utility>

#include "com_interfaces.h"

namespace quillo::com {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a reference of its own to `object`.
  explicit ComPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : object_(other.Detach()) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { Reset(); }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // For an out-parameter that hands over a reference: the one held goes first.
  T** ReleaseAndGetAddressOf() {
    Reset();
    return &object_;
  }
  // Adopts a reference the caller owned, releasing the one held (even to
  // the same object: each is a reference of its own).
  void Attach(T* object) {
    Reset();
    object_ = object;
  }
  // Hands the reference to the caller, who releases it.
  T* Detach() { return std::exchange(object_, nullptr); }
  void Reset() {
    if (T* held = Detach()) held->Release();
  }
  // A new reference for an out-parameter.
  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    if (object_) object_->AddRef();
    *out = object_;
    return S_OK;
  }

 private:
  T* object_ = nullptr;
};

// Asks `object` (any interface, or an object of several) for interface
// `iid`, received as a U; `out` is empty when the object does not have it.
template <typename U, typename From>
HRESULT queryInterface(From* object, REFIID iid, ComPtr<U>& out) {
  if (!object) return E_POINTER;
  return object->QueryInterface(iid, reinterpret_cast<void**>(out.ReleaseAndGetAddressOf()));
}

}  // namespace quillo::com
