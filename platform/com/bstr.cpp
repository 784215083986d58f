/*
 * Converts text between UTF-8 and the UTF-16 of a BSTR, one code point at a time. Malformed input
 * never fails a conversion: decodeUtf8() and the surrogate check in utf8FromBstr() put U+FFFD in
 * its place.
 */
#include "bstr.h"

namespace quillo::com {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at s[i], advancing i; malformed input yields
// U+FFFD and consumes one byte.
char32_t decodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra;
  char32_t cp;
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else return kReplacement;
  // A sequence cut short is replaced byte by byte: E2 82 at the end gives two U+FFFD.
  if (i + extra > s.size()) return kReplacement;
  for (int k = 0; k < extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The least code point for each count of extra bytes; it rejects overlong forms such as C0 80,
  // which decodes to 0, below 0x80.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  i += extra;
  return cp;
}

// Expects a valid code point. U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

BSTR bstrFromUtf8(std::string_view utf8) {
  std::basic_string<OLECHAR> units;
  // Enough room for any input, as no sequence yields more units than it has bytes.
  units.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = decodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: the top bits, 0x3D, give D83D and the low ten, 0x200, give
      // DE00.
      units += static_cast<OLECHAR>(0xD800 + ((cp - 0x10000) >> 10));
      units += static_cast<OLECHAR>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      units += static_cast<OLECHAR>(cp);
    }
  }
  // The caller owns the string and frees it with SysFreeString.
  return SysAllocStringLen(units.data(), static_cast<uint32_t>(units.size()));
}

std::string utf8FromBstr(const OLECHAR* text, uint32_t length) {
  std::string out;
  out.reserve(length);
  for (uint32_t i = 0; i < length; ++i) {
    char32_t cp = text[i];
    // Only a high unit directly followed by a low one forms a pair; a lone half becomes U+FFFD
    // below.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    appendUtf8(out, cp);
  }
  return out;
}

std::string utf8FromBstr(BSTR text) {
  // A null BSTR counts as empty text. The length is the stored one, so embedded zero units are
  // kept.
  return text ? utf8FromBstr(text, SysStringLen(text)) : std::string();
}

}  // namespace quillo::com
