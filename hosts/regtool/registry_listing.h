// What the registry holds, for people: program identifiers with their class
// and server, the site-lock list of each class that has one, the component
// categories, and each registered type library's interfaces and methods.
#pragma once

#include <cstdio>

#include "platform/registry/component_registry.h"

namespace quillo::hosts {

// False when the registry cannot be read.
bool printRegistry(platform::ComponentRegistry& registry, std::FILE* out);

}  // namespace quillo::hosts
