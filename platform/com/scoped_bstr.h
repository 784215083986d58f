// An owning automation string, freed with SysFreeString when it goes. It
// speaks in BSTR and the oleaut32 calls only, so it serves unchanged over
// the system's own types.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "bstr.h"

namespace quillo::com {

class ScopedBstr {
 public:
  ScopedBstr() = default;
  // A new string holding `utf8`.
  explicit ScopedBstr(std::string_view utf8) : text_(bstrFromUtf8(utf8)) {}
  ScopedBstr(ScopedBstr&& other) noexcept : text_(other.Detach()) {}
  ScopedBstr& operator=(ScopedBstr&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
  }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  ~ScopedBstr() { Reset(); }

  BSTR Get() const { return text_; }
  // The text as UTF-8; empty for a null string.
  std::string utf8() const { return utf8FromBstr(text_); }

  // For an out-parameter that hands over a string: the one held goes first.
  BSTR* ReleaseAndGetAddressOf() {
    Reset();
    return &text_;
  }
  void Attach(BSTR text) {
    if (text_ == text) return;
    Reset();
    text_ = text;
  }
  // Hands the string to the caller, who frees it.
  BSTR Detach() { return std::exchange(text_, nullptr); }
  void Reset() { SysFreeString(Detach()); }

 private:
  BSTR text_ = nullptr;
};

}  // namespace quillo::com
