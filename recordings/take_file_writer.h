// The take file writer: the header template with its size fields patched,
// then the data. Every WAV file the control writes is made here, after the
// refusals every writing save shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "audio/take.h"
#include "audio/wav_header.h"

namespace quillo::recordings {

// Patches the template's sizes for `dataSize` bytes and writes its 44 bytes.
bool writeHeader(std::FILE* file, audio::WavHeader& header, uint32_t dataSize);

// Header, then `size` bytes of `data`; closes the file. False when any byte
// could not be written (the disk full, say).
bool writeTakeFile(std::FILE* file, audio::WavHeader& header, const void* data, size_t size);

// Closes `file`; false when buffered bytes could not be written.
bool closeWritten(std::FILE* file);

// The shared refusals, each with its trace: no wave ("No wave recorded\n"),
// or `path` not open for binary writing ("Cann't open file\n"). Null when
// refused. The caller holds the take-store lock.
std::FILE* openTakeFile(const audio::Take& take, const std::string& path);

// writeTakeFile, tracing "Cannot write file\n" when it fails.
bool writeTakeFileTraced(std::FILE* file, audio::WavHeader& header, const void* data, size_t size);

}  // namespace quillo::recordings
