// The take file writer: the header template with its size fields patched,
// then the data. Every WAV file the control writes is made here, after the
// refusals every writing save shares, and replaces its target only once it
// is whole on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/take.h"
#include "audio/wav_header.h"
#include "platform/files/replacement_file.h"

namespace quillo::recordings {

using TakeFile = std::unique_ptr<platform::ReplacementFile>;

// Patches the template's sizes for `dataSize` bytes and writes its 44 bytes.
bool writeHeader(platform::ReplacementFile& file, audio::WavHeader& header, uint32_t dataSize);

// The shared refusals, each with its trace: no wave ("No wave recorded\n"),
// or `path` not open for writing ("Cann't open file\n", then the cause).
// Null when refused. The caller holds the take-store lock.
TakeFile openTakeFile(const audio::Take& take, const std::string& path);

// Puts the file in place; when that fails traces "Cannot write file\n" and
// the cause, and the target stays as it was.
bool commitTakeFile(platform::ReplacementFile& file);

// Header, then `size` bytes of `data`, then commitTakeFile.
bool writeTakeFileTraced(platform::ReplacementFile& file, audio::WavHeader& header, const void* data, size_t size);

}  // namespace quillo::recordings
