// The user's folders and the command interpreter, in this platform's own forms.
#pragma once

#include <string>

#include "platform/system/system_error.h"

namespace quillo::platform {

// The current user's profile folder: on POSIX $HOME, or the password
// database's home folder when HOME is unset or empty; on Windows the
// system's profile folder. "" when none is named. Returned without a
// trailing separator (a root folder keeps its own).
std::string profileFolder();

// The folder for the user's own application data: on POSIX $XDG_DATA_HOME
// when it is a full path (relative ones are ignored, as the XDG rules say),
// else .local/share in the profile folder; on Windows the user's local
// application data folder. "" when none is known.
std::string userDataFolder();

// `name` below `folder`: one separator ("/" on POSIX, "\\" on Windows)
// between them unless `folder` already ends in "/" or "\\".
std::string childPath(const std::string& folder, const std::string& name);

// Creates the folder `path` and every missing folder above it ("/" separates
// levels, on Windows "\\" too). True when the folder exists afterwards;
// otherwise `error`, when given, says which level failed and why.
bool createFolders(const std::string& path, SystemError* error = nullptr);

// "/bin/sh" on POSIX, "cmd.exe" on Windows (the system folder's own).
extern const char* const kCommandInterpreter;

// Runs `command` unchanged through `interpreter -c` (on Windows
// `interpreter /s /c "command"`) and waits for it: the command's exit status,
// 128 + the signal number when a signal ended it (as the shell reports it),
// or -1 when the interpreter could not be started (`error`, when given, then
// says why).
int runCommand(const std::string& command, const char* interpreter = kCommandInterpreter,
               SystemError* error = nullptr);

}  // namespace quillo::platform
