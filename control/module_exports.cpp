// The module's entry points: the class factory of the control, and the
// host apartment's loop for hosts that integrate it into their own.
#include <chrono>

#include "guids.h"
#include "platform/apartment/apartment.h"
#include "platform/com/com_interfaces.h"
#include "quillo_object.h"

using namespace quillo::com;
using quillo::control::moduleReferences;
using quillo::control::QuilloObject;

namespace {

class ControlFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The factory is static: its count only keeps the module from unloading.
  ULONG AddRef() override { return static_cast<ULONG>(++moduleReferences()); }
  ULONG Release() override { return static_cast<ULONG>(--moduleReferences()); }

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    QuilloObject* object = QuilloObject::create();
    if (!object) return E_OUTOFMEMORY;
    const HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
  }

  HRESULT LockServer(int32_t lock) override {
    if (lock) ++moduleReferences();
    else --moduleReferences();
    return S_OK;
  }
};

ControlFactory controlFactory;

}  // namespace

QUILLO_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!(clsid == quillo::control::CLSID_Quillo)) return CLASS_E_CLASSNOTAVAILABLE;
  return controlFactory.QueryInterface(riid, ppv);
}

QUILLO_EXPORT HRESULT DllCanUnloadNow() { return moduleReferences() == 0 ? S_OK : S_FALSE; }

// The calling thread's message loop, which delivers the control's events,
// timers and repaints. Hosts poll the descriptor or wait in the loop.
QUILLO_EXPORT int QuilloMessageLoopFd() { return quillo::platform::Apartment::current().fd(); }

QUILLO_EXPORT int QuilloDispatchMessages() { return quillo::platform::Apartment::current().dispatchPending() ? 1 : 0; }

QUILLO_EXPORT int QuilloRunMessageLoop(int timeoutMs) {
  return quillo::platform::Apartment::current().runOnce(std::chrono::milliseconds(timeoutMs)) ? 1 : 0;
}
