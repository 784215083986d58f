// Creating the control as a host does: by its program identifier through
// the component registry, registering the built module first when the
// registry does not name it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_interfaces.h"
#include "platform/com/com_ptr.h"
#include "platform/registry/registry_tree.h"
#include "platform/system/dynamic_library.h"

namespace quillo::embedding {

// The control's dispatch interface, and the module's message loop for this thread.
class ControlHandle {
 public:
  // Adopts the reference `control` holds.
  ControlHandle(com::ComPtr<com::IDispatch> control, std::shared_ptr<platform::DynamicLibrary> module);
  com::IDispatch* get() const { return control_.Get(); }
  int runMessageLoop(int timeoutMs) const { return runMessageLoop_(timeoutMs); }
  // For hosts that wait on more than the control: readable when the loop
  // has work, which dispatchMessages() then delivers.
  int messageLoopFd() const { return messageLoopFd_(); }
  void dispatchMessages() const { dispatchMessages_(); }

 private:
  std::shared_ptr<platform::DynamicLibrary> module_;  // outlives the control's reference
  com::ComPtr<com::IDispatch> control_;
  int (*runMessageLoop_)(int);
  int (*messageLoopFd_)();
  int (*dispatchMessages_)();
};

class ControlFactory {
 public:
  // `modulePath` is the control module this host was built with; it is
  // registered when the registry names no module (or another one) for the
  // control, and `announce` is told so.
  ControlFactory(std::string modulePath, void (*announce)(const std::string& message));
  // Throws with the reason when the control cannot be created.
  std::unique_ptr<ControlHandle> create();
  // Registers the module when needed (create() does so first); throws with
  // the reason when it cannot.
  void ensureRegistered();

 private:
  std::string modulePath_;
  void (*announce_)(const std::string&);
  bool checked_ = false;
};

inline constexpr const char* kControlProgId = "QUILLO.QuilloCtrl.1";

// The registry key of the registered control's site-lock list, whose value
// "Sites" names the origins of pages allowed to script it; nothing when the
// control is not registered.
std::optional<std::string> siteLockKeyOf(const platform::RegistryKey& root);

}  // namespace quillo::embedding
