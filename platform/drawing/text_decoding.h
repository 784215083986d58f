// Texts arrive as bytes in a code page; cairo wants UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "drawing_types.h"

namespace quillo::platform::drawing {

// Valid UTF-8; a byte that does not start a valid sequence becomes U+FFFD.
std::string decodeToUtf8(std::string_view bytes, CodePage codePage);

// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
int utf8SequenceLength(unsigned char lead);
// The code point of the valid sequence at `s` of length `n`.
char32_t utf8CodePoint(const char* s, int n);

}  // namespace quillo::platform::drawing
