// Windows: a ':' second makes a name full, WinINet's failure texts, hard
// links.
#include <windows.h>
#include <wininet.h>

#include "comparer_platform.h"

namespace quillo::testing {

std::vector<PlatformPathCase> platformPathCases() {
  return {{{"LeadingBackslashStaysRelative", "\\teacher.pcm", true, "{module}\\teacher.pcm", false}, ""},
          {{"LeadingSlashStaysRelative", "/teacher.pcm", true, "{module}/teacher.pcm", false}, ""}};
}

namespace {

// The text for an error code as the client quotes it: WinINet's own from
// its module, a socket's from the system.
std::string errorText(DWORD code, HMODULE source) {
  char* message = nullptr;
  const DWORD from = source ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | from | FORMAT_MESSAGE_IGNORE_INSERTS, source,
                                      code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
  std::string text(message ? message : "", length);
  LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text + " (code " + std::to_string(code) + ")";
}

}  // namespace

// The client's own texts where WinINet has none. A reset mostly reads as the
// end of the body there; when it arrives before the client reads, as the
// socket's own error.
HttpFailureTexts httpFailureTexts() {
  return {"more than 10 redirects",
          "body larger than 1048576 bytes",
          "body cut short: 644 of 5000 bytes",
          "body cut short: 100 of 644 bytes",
          errorText(WSAECONNRESET, nullptr),
          "too slow: less than 1000 bytes a second for 1 s",
          errorText(ERROR_INTERNET_CANNOT_CONNECT, LoadLibraryA("wininet.dll"))};
}

// The folder lies in the user's own temporary folder, closed to other users,
// and takes its protection from there.
std::string folderAccessFault(const std::filesystem::path&) { return ""; }

bool plantLink(const std::filesystem::path& target, const std::filesystem::path& path) {
  return CreateHardLinkW(path.wstring().c_str(), target.wstring().c_str(), nullptr) != 0;
}

}  // namespace quillo::testing
