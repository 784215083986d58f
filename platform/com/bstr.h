// Automation strings and variants: allocation and conversion to the 8-bit
// text the control works in (UTF-8, the process code page on Linux).
#pragma once

#include <string>
#include <string_view>

#include "com_types.h"
#include "oleaut_calls.h"

namespace quillo::com {

// A new BSTR holding `utf8` as UTF-16; invalid UTF-8 bytes become U+FFFD.
BSTR bstrFromUtf8(std::string_view utf8);
// The UTF-8 text of `text`; a null BSTR is the empty string. Unpaired
// surrogates become U+FFFD.
std::string utf8FromBstr(const OLECHAR* text, uint32_t length);
std::string utf8FromBstr(BSTR text);

}  // namespace quillo::com
