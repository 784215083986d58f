// The take and local WAV files: saving the take bytes, loading a file as the
// take, and the length of a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "take_access.h"

namespace quillo::recordings {

// `name` when it is a full path, else `name` inside the module folder.
std::string inModuleFolder(const std::string& moduleFolder, const std::string& name);

// Writes the header template and the take bytes to `name` (a full path, or
// a name in the module folder). False without a wave or when the file cannot
// be written; the take history is not touched.
bool saveWaveToFile(TakeAccess& access, const std::string& name);

// Replaces the take with the file `name` (as given, else in the module
// folder). Its first 44 bytes become the header template, unchecked; the
// rest, as whole 16-bit words, the wave buffer and the take.
bool loadLocalWaveFile(TakeAccess& access, const std::string& name);

// The same from an open stream; `name` is for the trace texts. Closes `file`.
bool loadWaveStream(TakeAccess& access, std::FILE* file, const std::string& name);

// Milliseconds of audio in the file `name` (as given), from its own header;
// 0 when it cannot be opened or holds less than a header.
int32_t localWavLength(const std::string& name);

}  // namespace quillo::recordings
