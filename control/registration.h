// What the module records in the component registry for hosts: its two
// classes with their program identifiers, its type library, and the
// safe-for-scripting and safe-for-initialising categories of the control.
//
// Marking the control safe for scripting and initialisation tells hosts
// that any page may drive it, and one of its methods runs commands. A host
// that lets outside pages script the control must therefore honour the
// site-lock list recorded beside the control's categories:
// "CLSID\\{control}\\SiteLock", value "Sites", origins separated by ";"
// (for example "https://lessons.example.org"). The list is empty when first
// registered: no outside page may script the control, only local hosts
// (courseware programs, the lesson host), which it does not restrict.
// Registering again keeps the list an administrator has filled.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "guids.h"
#include "platform/com/com_types.h"
#include "platform/registry/component_registry.h"

namespace quillo::control {

// The module's own result codes: the type-library step, the class step.
using com::SELFREG_E_CLASS;
using com::SELFREG_E_TYPELIB;

inline constexpr uint32_t kControlMiscStatus = 0x20191;  // 131473
inline constexpr com::GUID CATID_SafeForInitializing{
    0x7DD95802, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
inline constexpr com::GUID CATID_SafeForScripting{
    0x7DD95801, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
inline constexpr std::string_view kSiteLockKey = "SiteLock";
inline constexpr std::string_view kSiteLockValue = "Sites";

struct ClassRegistration {
  com::CLSID clsid;
  std::string_view progId;
  std::string_view typeName;
  bool control;  // a control: threading model, status, bitmap, type library, categories
};

inline constexpr ClassRegistration kControlClass{CLSID_Quillo, "QUILLO.QuilloCtrl.1", "Quillo Control", true};
inline constexpr ClassRegistration kPropPageClass{CLSID_QuilloPropPage, "QUILLO.QuilloPropPage.1",
                                                  "Quillo Property Page", false};

// Writes (registering) or removes the class's entries. Removing takes the
// class key with everything below it, and the program identifier's key.
platform::RegistryStatus updateClassRegistry(platform::ComponentRegistry& registry, const ClassRegistration& info,
                                             const std::string& modulePath, bool registering);

// A class factory of the module, as the registration steps see it.
class RegisteredClass {
 public:
  virtual bool updateRegistry(platform::ComponentRegistry& registry, const std::string& modulePath,
                              bool registering) const = 0;

 protected:
  ~RegisteredClass() = default;
};

// The module's registration steps; each stops at its first failure and
// leaves the steps before it done.
com::HRESULT registerServer(platform::ComponentRegistry& registry, const std::string& modulePath,
                            std::span<const RegisteredClass* const> classes);
com::HRESULT unregisterServer(platform::ComponentRegistry& registry, const std::string& modulePath,
                              std::span<const RegisteredClass* const> classes);

}  // namespace quillo::control
