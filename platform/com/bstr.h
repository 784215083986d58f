// Automation strings and variants: allocation and conversion to UTF-8 and to
// the 8-bit text the control works in (the process code page).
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

// The same for the control's 8-bit text, which is the process code page:
// UTF-8 on POSIX, the system's ANSI code page on Windows, where characters
// it cannot hold become the system's stand-in ("?").
BSTR bstrFromText(std::string_view text);
std::string textFromBstr(BSTR text);

}  // namespace quillo::com
