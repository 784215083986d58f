// The process code page on POSIX is UTF-8.
#include "bstr.h"

namespace quillo::com {

BSTR bstrFromText(std::string_view text) { return bstrFromUtf8(text); }

std::string textFromBstr(BSTR text) { return utf8FromBstr(text); }

}  // namespace quillo::com
