// An owning variant, cleared with VariantClear when it goes (freeing its
// string or releasing its interface). Like the scoped string it speaks in
// the oleaut32 calls only.
#pragma once

#include "bstr.h"

namespace quillo::com {

class ScopedVariant {
 public:
  ScopedVariant() { VariantInit(&value_); }
  // Adopts `value`, which the caller no longer clears.
  explicit ScopedVariant(const VARIANT& value) : value_(value) {}
  ScopedVariant(ScopedVariant&& other) noexcept : value_(other.Detach()) {}
  ScopedVariant& operator=(ScopedVariant&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
  }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  ~ScopedVariant() { VariantClear(&value_); }

  const VARIANT& Get() const { return value_; }
  const VARIANT* operator->() const { return &value_; }

  // For an out-parameter that hands over a value: the one held goes first.
  VARIANT* ReleaseAndGetAddressOf() {
    Reset();
    return &value_;
  }
  void Attach(const VARIANT& value) {
    VariantClear(&value_);
    value_ = value;
  }
  // Hands the value to the caller, who clears it; this one is left empty.
  VARIANT Detach() {
    const VARIANT value = value_;
    VariantInit(&value_);
    return value;
  }
  void Reset() { VariantClear(&value_); }

 private:
  VARIANT value_;
};

}  // namespace quillo::com
