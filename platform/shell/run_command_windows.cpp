#include <windows.h>

#include "platform/system/windows_text.h"
#include "shell.h"

namespace quillo::platform {

const char* const kCommandInterpreter = "cmd.exe";

int runCommand(const std::string& command, const char* interpreter) {
  // "/s /c" with the command in quotes: the interpreter removes exactly the
  // quotes added here and runs the text as given.
  std::wstring line = L"\"" + wideFromCodePage(interpreter) + L"\" /s /c \"" + wideFromCodePage(command) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  CloseHandle(process.hThread);
  DWORD status = 0;
  const bool waited = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                      GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return waited ? static_cast<int>(status) : -1;
}

}  // namespace quillo::platform
