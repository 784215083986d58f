// The type information of the control's dispatch interface, read from the
// type library registered for hosts.
#pragma once

#include "platform/com/com_interfaces.h"
#include "platform/registry/component_registry.h"

namespace quillo::control {

// The locale the type library is written for.
inline constexpr com::LCID kTypeLibraryLocale = 0x409;

// A new type information object for _DQuillo (one reference), described by
// the type library that `registry` records for this version of the control.
// TYPE_E_LIBNOTREGISTERED when the library is not registered or its file is
// missing or unreadable; TYPE_E_ELEMENTNOTFOUND when it lacks _DQuillo.
com::HRESULT loadDispatchTypeInfo(platform::ComponentRegistry& registry, com::ITypeInfo** ppTInfo);

}  // namespace quillo::control
