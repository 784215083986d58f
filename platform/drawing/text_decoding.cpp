/*
 * Converts code-page bytes to UTF-8 through iconv and takes UTF-8 sequences apart into code
 * points. The sequence helpers check nothing themselves: they rely on valid sequences with all
 * their bytes present.
 */
#include "text_decoding.h"

#include <iconv.h>

#include <cerrno>

namespace quillo::platform::drawing {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char* iconvName(CodePage codePage) {
  switch (codePage) {
    case CodePage::Gbk:
      return "GBK";
    case CodePage::Ansi:
      break;
  }
  return "UTF-8";
}

}  // namespace

std::string decodeToUtf8(std::string_view bytes, CodePage codePage) {
  const iconv_t cd = iconv_open("UTF-8", iconvName(codePage));
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    // E2BIG only means the 256-byte buffer is full: its contents are already appended, and the
    // next round continues from where iconv left `in`.
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or truncated sequence: replace its first byte and go on.
      out.append(kReplacement);
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}

int utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// For E4 B8 AD, n = 3 keeps 4 from the lead byte, then shifts in 0x38 and 0x2D, giving 0x138 and
// then U+4E2D.
char32_t utf8CodePoint(const char* s, int n) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(s[0]) & kLeadMask[n];
  for (int i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

}  // namespace quillo::platform::drawing
