/*
 * Loads the control's module, looks up its two exported functions and asks its class factory for
 * one control. The handle returned shares ownership of the loaded module, because the message loop
 * is called through a pointer into that library.
 */
#include "control_creation.h"

#include <stdexcept>

#include "control/guids.h"
#include "platform/system/dynamic_library.h"

namespace quillo::lesson {

using namespace com;

struct LoadedModule {
  std::unique_ptr<platform::DynamicLibrary> library;
  HRESULT (*getClassObject)(REFCLSID, REFIID, void**) = nullptr;
  int (*runMessageLoop)(int) = nullptr;
};

ControlHandle::ControlHandle(std::shared_ptr<LoadedModule> module, IDispatch* control)
    : module_(std::move(module)), control_(control) {}

// The body runs before module_ is destroyed, so the control is released while this handle still
// holds its library.
ControlHandle::~ControlHandle() { control_->Release(); }

int ControlHandle::runMessageLoop(int timeoutMs) const { return module_->runMessageLoop(timeoutMs); }

std::unique_ptr<ControlHandle> createControl(const std::string& modulePath) {
  auto module = std::make_shared<LoadedModule>();
  module->library = platform::DynamicLibrary::open(modulePath);
  if (!module->library) throw std::runtime_error("cannot load " + modulePath + ": " + platform::DynamicLibrary::error());
  module->getClassObject = module->library->function<decltype(module->getClassObject)>("DllGetClassObject");
  module->runMessageLoop = module->library->function<decltype(module->runMessageLoop)>("QuilloRunMessageLoop");
  // Both exports are required: a library that loads but lacks either one is refused here, before
  // any call into it.
  if (!module->getClassObject || !module->runMessageLoop)
    throw std::runtime_error(modulePath + " is not the control's module");
  IClassFactory* factory = nullptr;
  HRESULT hr = module->getClassObject(control::CLSID_Quillo, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (!succeeded(hr)) throw std::runtime_error("the module offers no class factory for the control");
  IDispatch* control = nullptr;
  hr = factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&control));
  // The factory is released before hr is tested, so the throwing path gives it up too.
  factory->Release();
  if (!succeeded(hr)) throw std::runtime_error("the control could not be created");
  return std::make_unique<ControlHandle>(std::move(module), control);
}

}  // namespace quillo::lesson
