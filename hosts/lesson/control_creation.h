// Creating the control as a host does: through the module's class factory.
#pragma once

#include <memory>
#include <string>

#include "platform/com/com_interfaces.h"

namespace quillo::lesson {

struct LoadedModule;

// The control's dispatch interface, with its module kept loaded for as
// long as the handle lives.
class ControlHandle {
 public:
  ControlHandle(std::shared_ptr<LoadedModule> module, com::IDispatch* control);
  ~ControlHandle();
  ControlHandle(const ControlHandle&) = delete;
  ControlHandle& operator=(const ControlHandle&) = delete;
  com::IDispatch* get() const { return control_; }
  // The module's message loop for this thread.
  int runMessageLoop(int timeoutMs) const;

 private:
  std::shared_ptr<LoadedModule> module_;
  com::IDispatch* control_;
};

// Loads the module at `modulePath` and creates one control; throws with the reason.
std::unique_ptr<ControlHandle> createControl(const std::string& modulePath);

}  // namespace quillo::lesson
