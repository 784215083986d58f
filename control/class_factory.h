// A class factory of the module: static, created with the module and gone
// with it; its count only keeps the module loaded. It creates `Object`
// through Object::create() and records its class in the registry.
#pragma once

#include "platform/com/com_interfaces.h"
#include "platform/com/com_ptr.h"
#include "quillo_object.h"
#include "registration.h"

namespace quillo::control {

template <typename Object>
class ClassFactory final : public com::IClassFactory, public RegisteredClass {
 public:
  explicit constexpr ClassFactory(const ClassRegistration& info) : info_(info) {}

  const ClassRegistration& info() const { return info_; }

  com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override {
    if (!ppv) return com::E_POINTER;
    if (riid == com::IID_IUnknown || riid == com::IID_IClassFactory) {
      *ppv = static_cast<com::IClassFactory*>(this);
      AddRef();
      return com::S_OK;
    }
    *ppv = nullptr;
    return com::E_NOINTERFACE;
  }
  com::ULONG AddRef() override { return static_cast<com::ULONG>(++moduleReferences()); }
  com::ULONG Release() override { return static_cast<com::ULONG>(--moduleReferences()); }

  com::HRESULT CreateInstance(com::IUnknown* outer, com::REFIID riid, void** ppv) override {
    if (!ppv) return com::E_POINTER;
    *ppv = nullptr;
    if (outer) return com::CLASS_E_NOAGGREGATION;
    com::ComPtr<Object> object;
    object.Attach(Object::create());
    if (!object) return com::E_OUTOFMEMORY;
    return object->QueryInterface(riid, ppv);
  }

  com::HRESULT LockServer(int32_t lock) override {
    if (lock) ++moduleReferences();
    else --moduleReferences();
    return com::S_OK;
  }

  bool updateRegistry(platform::ComponentRegistry& registry, const std::string& modulePath,
                      bool registering) const override {
    return updateClassRegistry(registry, info_, modulePath, registering) == platform::RegistryStatus::Ok;
  }

 private:
  const ClassRegistration& info_;
};

}  // namespace quillo::control
