// The module's entry points: the class factories of the control and its
// property page, self-registration, and the host apartment's loop for hosts
// that integrate it into their own.
#include <array>
#include <chrono>

#include "class_factory.h"
#include "platform/apartment/apartment.h"
#include "platform/com/com_interfaces.h"
#include "platform/registry/component_registry.h"
#include "platform/system/module_path.h"
#include "property_page.h"
#include "quillo_object.h"
#include "registration.h"

using namespace quillo::com;
using quillo::control::ClassFactory;
using quillo::control::CQuilloPropPage;
using quillo::control::moduleReferences;
using quillo::control::QuilloObject;
using quillo::control::RegisteredClass;

namespace {

ClassFactory<QuilloObject> controlFactory(quillo::control::kControlClass);
ClassFactory<CQuilloPropPage> pageFactory(quillo::control::kPropPageClass);
const std::array<const RegisteredClass*, 2> registeredClasses = {&controlFactory, &pageFactory};

std::string thisModulePath() {
  return quillo::platform::modulePathOf(reinterpret_cast<const void*>(&thisModulePath));
}

}  // namespace

QUILLO_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (clsid == controlFactory.info().clsid) return controlFactory.QueryInterface(riid, ppv);
  if (clsid == pageFactory.info().clsid) return pageFactory.QueryInterface(riid, ppv);
  return CLASS_E_CLASSNOTAVAILABLE;
}

// Registration goes to the per-user component registry (QUILLO_REGISTRY).
QUILLO_EXPORT HRESULT DllRegisterServer() {
  auto registry = quillo::platform::makeComponentRegistry();
  return quillo::control::registerServer(*registry, thisModulePath(), registeredClasses);
}

QUILLO_EXPORT HRESULT DllUnregisterServer() {
  auto registry = quillo::platform::makeComponentRegistry();
  return quillo::control::unregisterServer(*registry, thisModulePath(), registeredClasses);
}

QUILLO_EXPORT HRESULT DllCanUnloadNow() { return moduleReferences() == 0 ? S_OK : S_FALSE; }

// The calling thread's message loop, which delivers the control's events,
// timers and repaints. Hosts poll the descriptor or wait in the loop.
QUILLO_EXPORT int QuilloMessageLoopFd() { return quillo::platform::Apartment::current().fd(); }

QUILLO_EXPORT int QuilloDispatchMessages() { return quillo::platform::Apartment::current().dispatchPending() ? 1 : 0; }

QUILLO_EXPORT int QuilloRunMessageLoop(int timeoutMs) {
  return quillo::platform::Apartment::current().runOnce(std::chrono::milliseconds(timeoutMs)) ? 1 : 0;
}
