// Text between the process code page (the control's 8-bit text) and the wide
// text of the Win32 "W" calls, and the system's own text for an error code.
#pragma once

#include <string>

namespace quillo::platform {

std::wstring wideFromCodePage(const std::string& text);
std::string codePageFromWide(const std::wstring& text);

// "text (code N)" for a GetLastError() code.
std::string systemErrorText(unsigned long code);

}  // namespace quillo::platform
