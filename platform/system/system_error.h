// Why a platform service failed, as the system said it: what was attempted,
// the system's own code for the failure and its text for that code. Services
// return it or keep it beside their result; traces and host messages carry it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace quillo::platform {

struct SystemError {
  std::string operation;  // what failed, with what it failed on: "open /tmp/x", "GET http://..."
  int64_t code = 0;       // errno, a PulseAudio or curl code, a Win32 error; 0 when the system gave none
  std::string text;       // the system's text for the failure

  // False for the empty record of a call that did not fail.
  explicit operator bool() const { return !operation.empty(); }
  // "operation: text (code N)"; the code is left out when there is none.
  std::string describe() const;
};

// The record for an errno value, with strerror's text.
SystemError errnoError(std::string operation, int code);

// Windows only: the record for a GetLastError() code, with FormatMessage's
// text, and for a winmm result (MMRESULT), with winmm's own text.
SystemError win32Error(std::string operation, unsigned long code);
SystemError winmmError(std::string operation, unsigned code);

// The last failure of a service object whose calls answer only false or
// nothing, kept beside those results until the next failure.
class LastError {
 public:
  const SystemError& lastError() const { return lastError_; }

 protected:
  ~LastError() = default;
  // Keeps `error`; false, for `return fail(...)`.
  bool fail(SystemError error) {
    lastError_ = std::move(error);
    return false;
  }
  // For a service whose record describes its latest call only.
  void clearError() { lastError_ = {}; }
  // For a call that fills the record itself on failure.
  SystemError& errorRecord() { return lastError_; }

 private:
  SystemError lastError_;
};

// After a failure's own trace line, the cause on a line of its own:
// "cause: <describe()>". Nothing for an empty record.
void traceCause(const SystemError& error);

}  // namespace quillo::platform
