/*
 * Converts text between the process code page and UTF-16, and fetches the system's message for an
 * error code. Both conversions call the API twice, first to measure and then to fill a string of
 * that size.
 */
#include "windows_text.h"

#include <windows.h>

#include "system_error.h"

namespace quillo::platform {

std::wstring wideFromCodePage(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The explicit size keeps the terminator out of the count, so the result's length is exactly its
  // text.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string codePageFromWide(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

namespace {

std::string formatMessage(unsigned long code) {
  char* message = nullptr;
  // The system allocates the message, hence LocalFree below. IGNORE_INSERTS leaves placeholders
  // such as %1 as they are, since no arguments are passed for them.
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<char*>(&message), 0, nullptr);
  std::string text = length ? std::string(message, length) : std::string("error");
  LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::string systemErrorText(unsigned long code) { return formatMessage(code) + " (code " + std::to_string(code) + ")"; }

SystemError win32Error(std::string operation, unsigned long code) {
  return {std::move(operation), static_cast<int64_t>(code), formatMessage(code)};
}

}  // namespace quillo::platform
