// Windows: a ':' second makes a name full, WinINet's failure texts, hard
// links.
#include <windows.h>
#include <wininet.h>

#include "comparer_platform.h"
#include "platform/system/windows_text.h"

namespace quillo::testing {

std::vector<PlatformPathCase> platformPathCases() {
  return {{{"LeadingBackslashStaysRelative", "\\teacher.pcm", true, "{module}\\teacher.pcm", false}, ""},
          {{"LeadingSlashStaysRelative", "/teacher.pcm", true, "{module}/teacher.pcm", false}, ""}};
}

namespace {

// WinINet's own text for one of its error codes, as the client quotes it.
std::string internetErrorText(DWORD code) {
  char* message = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
      LoadLibraryA("wininet.dll"), code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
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
          platform::systemErrorText(WSAECONNRESET),
          "too slow: less than 1000 bytes a second for 1 s",
          internetErrorText(ERROR_INTERNET_CANNOT_CONNECT)};
}

// The folder lies in the user's own temporary folder, closed to other users,
// and takes its protection from there.
std::string folderAccessFault(const std::filesystem::path&) { return ""; }

bool plantLink(const std::filesystem::path& target, const std::filesystem::path& path) {
  return CreateHardLinkW(path.wstring().c_str(), target.wstring().c_str(), nullptr) != 0;
}

}  // namespace quillo::testing
