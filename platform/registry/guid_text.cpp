/*
 * Converts GUIDs to their braced text and back. In both directions the first three fields are
 * numbers with the highest digit first and the last eight bytes follow in order, so text from
 * guidToText reads back as the same GUID.
 */
#include "guid_text.h"

#include <cstdio>

namespace quillo::platform {

std::string guidToText(const com::GUID& g) {
  // 32 digits, 4 hyphens, 2 braces and the terminator.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

std::optional<com::GUID> guidFromText(std::string_view text) {
  // Positions of the 32 digits, two to a byte, in the text's order.
  constexpr std::string_view kPattern = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  if (text.size() != kPattern.size()) return std::nullopt;
  uint8_t bytes[16] = {};
  int digit = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (kPattern[i] != 'X') {
      if (text[i] != kPattern[i]) return std::nullopt;
      continue;
    }
    const char c = text[i];
    int value;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else return std::nullopt;
    // Two digits in a row share a byte, the first ending up in the high half: "4A" gives 4, then 4
    // * 16 + 10 = 0x4A.
    bytes[digit / 2] = static_cast<uint8_t>(bytes[digit / 2] * 16 + value);
    ++digit;
  }
  com::GUID g{};
  // Shifts make the result independent of the machine's byte order.
  g.Data1 = static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
  g.Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
  g.Data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
  return g;
}

}  // namespace quillo::platform
