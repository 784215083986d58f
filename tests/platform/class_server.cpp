// A minimal in-process server for the activation tests: one class whose
// objects answer only IUnknown.
#include "platform/com/com_interfaces.h"

namespace {

using namespace quillo::com;

struct Object final : IUnknown {
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = riid == IID_IUnknown ? this : nullptr;
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override {
    // Kept in a local, because the member is gone once the object deletes itself.
    const ULONG left = --references;
    if (left == 0) delete this;
    return left;
  }
  ULONG references = 1;
};

// One static object serves all callers and is not deleted by Release, so its counts are fixed
// numbers and QueryInterface adds no reference.
struct Factory final : IClassFactory {
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = riid == IID_IUnknown || riid == IID_IClassFactory ? this : nullptr;
    return *ppv ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* object = new Object;
    const HRESULT hr = object->QueryInterface(riid, ppv);
    // Gives back the reference the object was created with. After a successful query the count
    // goes 1, 2, 1 and the caller's remains; after a refused one it goes from 1 to 0 and the
    // object is deleted.
    object->Release();
    return hr;
  }
  HRESULT LockServer(int32_t) override { return S_OK; }
};

Factory factory;

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID, REFIID riid, void** ppv) { return factory.QueryInterface(riid, ppv); }
