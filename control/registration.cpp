#include "registration.h"

#include "guids.h"
#include "platform/registry/component_categories.h"
#include "platform/registry/guid_text.h"
#include "platform/system/module_path.h"
#include "platform/system/system_error.h"
#include "platform/system/trace.h"
#include "quillo_type_library.h"

namespace quillo::control {

using namespace com;
using platform::ComponentRegistry;
using platform::guidToText;
using platform::RegistryKey;
using platform::RegistryStatus;

namespace {

constexpr LCID kCategoryLocale = 0x409;
constexpr const char* kSafeForInitializingText = "Controls safely initializable from persistent data!";
constexpr const char* kSafeForScriptingText = "Controls safely scriptable!";

void writeClass(RegistryKey& root, const ClassRegistration& info, const std::string& modulePath) {
  const std::string clsid = guidToText(info.clsid);
  const std::string typeName(info.typeName);
  RegistryKey& progId = root.create(info.progId);
  progId.setValue("", typeName);
  progId.create("CLSID").setValue("", clsid);

  RegistryKey& cls = root.create("CLSID\\" + clsid);
  cls.setValue("", typeName);
  cls.create("ProgID").setValue("", std::string(info.progId));
  RegistryKey& server = cls.create("InprocServer32");
  server.setValue("", modulePath);
  if (!info.control) return;
  server.setValue("ThreadingModel", "Apartment");
  cls.create("Control");
  cls.create("ToolboxBitmap32").setValue("", modulePath + ", 1");
  cls.create("MiscStatus").setValue("", "0");
  cls.create("MiscStatus\\1").setValue("", std::to_string(kControlMiscStatus));
  cls.create("TypeLib").setValue("", guidToText(LIBID_QUILLOLib));
  cls.create("Version").setValue("", std::to_string(kTypeLibraryMajor) + '.' + std::to_string(kTypeLibraryMinor));
  RegistryKey& siteLock = cls.create(kSiteLockKey);
  if (!siteLock.value(kSiteLockValue)) siteLock.setValue(std::string(kSiteLockValue), "");
}

HRESULT updateClasses(ComponentRegistry& registry, const std::string& modulePath,
                      std::span<const RegisteredClass* const> classes, bool registering) {
  for (const RegisteredClass* c : classes) {
    if (!c->updateRegistry(registry, modulePath, registering)) {
      platform::trace(registering ? "Cann't register class\n" : "Cann't unregister class\n");
      platform::traceCause(registry.lastError());
      return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

std::string typeLibraryPath(const std::string& modulePath) {
  return platform::folderOf(modulePath) + std::string(kTypeLibraryFileName);
}

}  // namespace

RegistryStatus updateClassRegistry(ComponentRegistry& registry, const ClassRegistration& info,
                                   const std::string& modulePath, bool registering) {
  return registry.update([&](RegistryKey& root) {
    if (registering) {
      writeClass(root, info, modulePath);
      return;
    }
    root.remove("CLSID\\" + guidToText(info.clsid));
    root.remove(info.progId);
  });
}

HRESULT registerServer(ComponentRegistry& registry, const std::string& modulePath,
                       std::span<const RegisteredClass* const> classes) {
  if (!platform::registerTypeLibrary(registry, typeLibraryPath(modulePath))) {
    platform::traceCause(registry.lastError());
    return SELFREG_E_TYPELIB;
  }
  if (const HRESULT hr = updateClasses(registry, modulePath, classes, true); !succeeded(hr)) return hr;
  const struct {
    const GUID& catid;
    const char* description;
  } categories[] = {{CATID_SafeForInitializing, kSafeForInitializingText},
                    {CATID_SafeForScripting, kSafeForScriptingText}};
  for (const auto& category : categories) {
    if (const HRESULT hr = platform::registerCategory(registry, category.catid, kCategoryLocale, category.description);
        !succeeded(hr))
      return hr;
    if (const HRESULT hr = platform::registerClassImplementsCategory(registry, CLSID_Quillo, category.catid);
        !succeeded(hr))
      return hr;
  }
  return S_OK;
}

HRESULT unregisterServer(ComponentRegistry& registry, const std::string& modulePath,
                         std::span<const RegisteredClass* const> classes) {
  if (!platform::unregisterTypeLibrary(registry, LIBID_QUILLOLib, kTypeLibraryMajor, kTypeLibraryMinor))
    return SELFREG_E_TYPELIB;
  return updateClasses(registry, modulePath, classes, false);
}

}  // namespace quillo::control
