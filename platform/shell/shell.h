// The user's folders and the command interpreter, in this platform's own forms.
#pragma once

#include <string>

namespace quillo::platform {

// The current user's profile folder: $HOME, or the password database's home
// folder when HOME is unset or empty; "" when neither names one. Returned as
// given, without a trailing "/" (the root folder stays "/").
std::string profileFolder();

// `name` below `folder`: one "/" between them unless `folder` already ends in
// "/" or "\\".
std::string childPath(const std::string& folder, const std::string& name);

// Creates the folder `path` and every missing folder above it ("/" separates
// levels). True when the folder exists afterwards.
bool createFolders(const std::string& path);

inline constexpr const char* kCommandInterpreter = "/bin/sh";

// Runs `command` unchanged through `interpreter -c` and waits for it: the
// command's exit status, 128 + the signal number when a signal ended it (as
// the shell reports it), or -1 when the interpreter could not be started.
int runCommand(const std::string& command, const char* interpreter = kCommandInterpreter);

}  // namespace quillo::platform
