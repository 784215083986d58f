// GUIDs as registry text: "{A544A43C-6118-451C-B482-B98D1B64D494}".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/com_types.h"

namespace quillo::platform {

// Upper-case hexadecimal digits in braces.
std::string guidToText(const com::GUID& guid);
// Either case; null unless the text is exactly one GUID in braces.
std::optional<com::GUID> guidFromText(std::string_view text);

}  // namespace quillo::platform
