// The control's type library, generated from the method table and kept
// beside the module as "quillo.typelib" (see platform/registry/type_library.h).
#pragma once

#include <string_view>

#include "platform/registry/type_library.h"

namespace quillo::control {

inline constexpr std::string_view kTypeLibraryFileName = "quillo.typelib";
inline constexpr uint16_t kTypeLibraryMajor = 1;
inline constexpr uint16_t kTypeLibraryMinor = 1;

// QUILLOLib 1.1: _DQuillo with the table's 59 methods, _DQuilloEvents, and the control's class.
platform::TypeLibrary quilloTypeLibrary();

}  // namespace quillo::control
