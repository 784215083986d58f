// A type library: the library, its dispatch interfaces with every method's
// dispatch id, result type and parameters, and the class that implements
// them. A module keeps it in a file beside itself; registering the library
// records that file, so that a host can list the methods without loading the
// module. Text, line by line:
//
//   quillo-typelib 1
//   library QUILLOLib {B45B7533-D70D-4AAD-A049-F5B808DCB964} 1.1
//   dispinterface _DQuillo {86358988-519B-4787-8B1D-64E1DE2CDE3F}
//   method 1 void StartRecord long time
//   method 4 BOOL SaveWaveToFile BSTR filename
//   ...
//   coclass Quillo {A544A43C-6118-451C-B482-B98D1B64D494} _DQuillo _DQuilloEvents
//   end
//
// A method line gives the dispatch id, the result type, the name, then type
// and name of each parameter; the coclass line names the default and the
// event interface. Types: void long short float double BOOL BSTR.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component_registry.h"
#include "platform/com/com_types.h"

namespace quillo::platform {

struct TypeLibraryParam {
  std::string type;
  std::string name;
  friend bool operator==(const TypeLibraryParam&, const TypeLibraryParam&) = default;
};

struct TypeLibraryMethod {
  int32_t dispid = 0;
  std::string result;
  std::string name;
  std::vector<TypeLibraryParam> params;
  friend bool operator==(const TypeLibraryMethod&, const TypeLibraryMethod&) = default;
};

struct TypeLibraryInterface {
  std::string name;
  com::IID iid{};
  std::vector<TypeLibraryMethod> methods;
  friend bool operator==(const TypeLibraryInterface&, const TypeLibraryInterface&) = default;
};

struct TypeLibrary {
  std::string name;
  com::GUID libid{};
  uint16_t major = 0;
  uint16_t minor = 0;
  std::vector<TypeLibraryInterface> interfaces;
  std::string className;
  com::CLSID clsid{};
  std::string defaultInterface;
  std::string eventInterface;
  friend bool operator==(const TypeLibrary&, const TypeLibrary&) = default;
};

std::string typeLibraryToText(const TypeLibrary& library);
// Null when the text is not a complete, well-formed description.
std::optional<TypeLibrary> typeLibraryFromText(std::string_view text);

// Records the library kept in the file at `path` ("TypeLib\\{libid}\\major.minor"
// with the file under "0\\linux64" and its folder as HELPDIR). False when
// the file is missing or not a type library, or the registry refuses.
bool registerTypeLibrary(ComponentRegistry& registry, const std::string& path);
// Removes that version of the library, and the library's key when no other
// version is left. Removing a library that is not registered succeeds.
bool unregisterTypeLibrary(ComponentRegistry& registry, const com::GUID& libid, uint16_t major, uint16_t minor);
// The registered library read from its file, when both exist.
std::optional<TypeLibrary> loadRegisteredTypeLibrary(const RegistryKey& root, const com::GUID& libid, uint16_t major,
                                                     uint16_t minor);

}  // namespace quillo::platform
