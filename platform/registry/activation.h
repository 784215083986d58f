// Creating a registered class as a host does: the program identifier to the
// class identifier through the registry, the class's in-process server
// loaded, its class factory asked for an instance. A loaded server stays
// loaded for the rest of the process, as the system's object runtime keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "component_registry.h"
#include "platform/com/com_types.h"

namespace quillo::platform {

// The object runtime's own result codes.
using com::CO_E_CLASSSTRING;
using com::CO_E_DLLNOTFOUND;
using com::CO_E_ERRORINDLL;
using com::REGDB_E_CLASSNOTREG;
using com::REGDB_E_READREGDB;

// The class a program identifier names ("ProgID\\CLSID"), when registered.
std::optional<com::CLSID> classIdOf(const RegistryKey& root, std::string_view progId);
// The class's in-process server ("CLSID\\{...}\\InprocServer32"), when registered.
std::optional<std::string> inprocServerOf(const RegistryKey& root, const com::CLSID& clsid);

// Creates an instance of the class; *ppv is null on failure.
com::HRESULT createInstance(ComponentRegistry& registry, const com::CLSID& clsid, com::REFIID riid, void** ppv);
// The same by program identifier: CO_E_CLASSSTRING when it is not registered.
com::HRESULT createInstance(ComponentRegistry& registry, std::string_view progId, com::REFIID riid, void** ppv);

}  // namespace quillo::platform
