/*
 * Obtains a working control through the component registry and ties it to the message loop of the
 * module that serves it. ControlFactory::create first runs ensureRegistered, which compares the
 * registered server with the host's own module and registers that module when they differ. It then
 * creates the instance by program identifier, opens the registered module and hands both to a
 * ControlHandle. Failures along the way are thrown as runtime errors that carry the cause where
 * one is known.
 */
#include "control_creation.h"

#include <filesystem>
#include <stdexcept>

#include "platform/registry/activation.h"
#include "control/registration.h"
#include "platform/registry/component_registry.h"
#include "platform/registry/guid_text.h"

namespace quillo::embedding {

using namespace com;

// Members are initialised in the order the class declares them, so module_ is ready before the
// three lookups. They must go through module_, because the parameter has been moved from by then.
ControlHandle::ControlHandle(ComPtr<IDispatch> control, std::shared_ptr<platform::DynamicLibrary> module)
    : module_(std::move(module)),
      control_(std::move(control)),
      runMessageLoop_(module_->function<int (*)(int)>("QuilloRunMessageLoop")),
      messageLoopFd_(module_->function<int (*)()>("QuilloMessageLoopFd")),
      dispatchMessages_(module_->function<int (*)()>("QuilloDispatchMessages")) {
  if (!runMessageLoop_ || !messageLoopFd_ || !dispatchMessages_) throw std::runtime_error("the control's module has no message loop");
}

// The path is made canonical because ensureRegistered compares it with the registered one as plain
// text. The weak form also accepts a path whose last parts do not exist.
ControlFactory::ControlFactory(std::string modulePath, void (*announce)(const std::string&))
    : modulePath_(std::filesystem::weakly_canonical(modulePath).string()), announce_(announce) {}

void ControlFactory::ensureRegistered() {
  if (checked_) return;
  // Set before the work, so the check runs once per factory even when it ends in an exception.
  checked_ = true;
  auto registry = platform::makeComponentRegistry();
  platform::RegistryKey root;
  if (registry->read(root) == platform::RegistryStatus::Ok) {
    // A registry without the program identifier, or a class without a server, falls through to
    // registration just like a different path.
    const auto clsid = platform::classIdOf(root, kControlProgId);
    const auto server = clsid ? platform::inprocServerOf(root, *clsid) : std::nullopt;
    if (server && *server == modulePath_) return;
  }
  auto module = platform::DynamicLibrary::open(modulePath_);
  if (!module)
    throw std::runtime_error("cannot load the control module " + modulePath_ + ": " + platform::DynamicLibrary::error());
  auto registerServer = module->function<HRESULT (*)()>("DllRegisterServer");
  if (!registerServer) throw std::runtime_error("cannot load the control module " + modulePath_ + ": no DllRegisterServer");
  const HRESULT hr = registerServer();
  if (!succeeded(hr)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    // A registry this host could not read is the likely cause.
    const auto& cause = registry->lastError();
    throw std::runtime_error("registering " + modulePath_ + " failed (" + code + ")" +
                             (cause ? ": " + cause.describe() : std::string()));
  }
  announce_("registered the control " + modulePath_ + " in " + platform::registryLocation());
}

std::optional<std::string> siteLockKeyOf(const platform::RegistryKey& root) {
  const auto clsid = platform::classIdOf(root, kControlProgId);
  if (!clsid) return std::nullopt;
  return "CLSID\\" + platform::guidToText(*clsid) + "\\" + std::string(control::kSiteLockKey);
}

std::unique_ptr<ControlHandle> ControlFactory::create() {
  ensureRegistered();
  auto registry = platform::makeComponentRegistry();
  ComPtr<IDispatch> control;
  const HRESULT hr = platform::createInstance(*registry, kControlProgId, IID_IDispatch,
                                              reinterpret_cast<void**>(control.ReleaseAndGetAddressOf()));
  if (!succeeded(hr)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    // The registry's own cause, when reading it was what failed.
    const auto& cause = registry->lastError();
    throw std::runtime_error(std::string("cannot create ") + kControlProgId + " (" + code + ")" +
                             (cause ? ": " + cause.describe() : std::string()));
  }
  // The server is loaded already; this reference reaches its message loop.
  platform::RegistryKey root;
  registry->read(root);
  const auto server = platform::inprocServerOf(root, *platform::classIdOf(root, kControlProgId));
  // The path comes from the registry, not from modulePath_, so the loop functions belong to the
  // module registered for the control.
  std::shared_ptr<platform::DynamicLibrary> module = platform::DynamicLibrary::open(*server);
  if (!module)
    throw std::runtime_error("cannot reach the control's module " + *server + ": " + platform::DynamicLibrary::error());
  // The handle takes over both references; its constructor still throws if the module lacks a loop
  // function.
  return std::make_unique<ControlHandle>(std::move(control), std::move(module));
}

}  // namespace quillo::embedding
