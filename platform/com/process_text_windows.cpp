// Automation strings to and from the process code page (CP_ACP) on Windows.
#include "bstr.h"

namespace quillo::com {

BSTR bstrFromText(std::string_view text) {
  const int bytes = static_cast<int>(text.size());
  // With no output buffer the call only returns the length needed. Empty text skips it, because
  // the call rejects a zero byte count.
  const int length = bytes ? MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, nullptr, 0) : 0;
  BSTR wide = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (wide && length) MultiByteToWideChar(CP_ACP, 0, text.data(), bytes, wide, length);
  return wide;
}

std::string textFromBstr(BSTR text) {
  const int units = static_cast<int>(SysStringLen(text));
  // Covers a null string too, whose length is 0.
  if (!units) return {};
  const int length = WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  // The explicit length means no terminator is written.
  WideCharToMultiByte(CP_ACP, 0, text, units, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

}  // namespace quillo::com
