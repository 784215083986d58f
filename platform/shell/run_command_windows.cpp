#include <windows.h>

#include <string_view>

#include "platform/system/windows_text.h"
#include "shell.h"

namespace quillo::platform {

const char* const kCommandInterpreter = "cmd.exe";

namespace {

// The system's own interpreter by its full path, as "/bin/sh" is on POSIX:
// never a "cmd.exe" found first in the current folder.
std::wstring interpreterPath(const char* interpreter) {
  if (std::string_view(interpreter) != kCommandInterpreter) return wideFromCodePage(interpreter);
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return wideFromCodePage(interpreter);
  return std::wstring(system, length) + L"\\cmd.exe";
}

}  // namespace

int runCommand(const std::string& command, const char* interpreter, SystemError* error) {
  // "/s /c" with the command in quotes: the interpreter removes exactly the
  // quotes added here and runs the text as given.
  const std::wstring program = interpreterPath(interpreter);
  std::wstring line = L"\"" + program + L"\" /s /c \"" + wideFromCodePage(command) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    if (error) *error = win32Error("CreateProcess " + codePageFromWide(program), GetLastError());
    return -1;
  }
  CloseHandle(process.hThread);
  DWORD status = 0;
  const bool waited = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                      GetExitCodeProcess(process.hProcess, &status);
  if (!waited && error) *error = win32Error("wait for " + codePageFromWide(program), GetLastError());
  CloseHandle(process.hProcess);
  return waited ? static_cast<int>(status) : -1;
}

}  // namespace quillo::platform
