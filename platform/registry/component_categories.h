// The component-category manager: categories with a description per
// locale ("Component Categories\\{catid}", value "409" for locale 0x409),
// and the categories a class implements
// ("CLSID\\{clsid}\\Implemented Categories\\{catid}").
#pragma once

#include <string>

#include "component_registry.h"
#include "platform/com/com_types.h"

namespace quillo::platform {

// The manager's result codes for a registry it cannot use: the Win32 codes
// ERROR_READ_FAULT, ERROR_BADDB and ERROR_WRITE_FAULT as result codes.
constexpr com::HRESULT kCategoryReadFailed = static_cast<com::HRESULT>(0x8007001E);
constexpr com::HRESULT kCategoryRegistryCorrupt = static_cast<com::HRESULT>(0x800703F1);
constexpr com::HRESULT kCategoryWriteFailed = static_cast<com::HRESULT>(0x8007001D);

// Descriptions longer than 127 characters are cut to 127.
com::HRESULT registerCategory(ComponentRegistry& registry, const com::GUID& catid, com::LCID locale,
                              const std::string& description);
com::HRESULT registerClassImplementsCategory(ComponentRegistry& registry, const com::CLSID& clsid,
                                             const com::GUID& catid);

}  // namespace quillo::platform
