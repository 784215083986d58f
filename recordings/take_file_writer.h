// The take file writer: the header built from the take's template with its
// size fields set, then the data. Every WAV file the control writes is made
// here, after the refusals every writing save shares, and replaces its
// target only once it is whole on disk. What a save writes is copied from
// the take under the take-store lock; the file is opened and written with
// the lock released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/take.h"
#include "audio/wav_header.h"
#include "platform/files/replacement_file.h"

namespace quillo::recordings {

using TakeFile = std::unique_ptr<platform::ReplacementFile>;

// What a save writes of the take.
struct TakeCopy {
  audio::WavHeader header;    // the template; each write sets its sizes
  std::vector<uint8_t> data;  // what follows the header
};

enum class TakeData {
  none,     // the header template alone
  bytes,    // the bytes as captured, under the template
  samples,  // the 16-bit samples, under the template made 16-bit PCM
};

// Takes the take-store lock for the copy. When the take has no wave, traces
// "No wave recorded\n" and answers nothing.
std::optional<TakeCopy> copyTake(const audio::Take& take, TakeData data);

// Writes the header for `dataSize` bytes: the template with its sizes set.
bool writeHeader(platform::ReplacementFile& file, audio::WavHeader header, uint32_t dataSize);

// `path` open for writing, or null after tracing "Cann't open file\n" and the cause.
TakeFile openTakeFile(const std::string& path);

// Puts the file in place; when that fails traces "Cannot write file\n" and
// the cause, and the target stays as it was.
bool commitTakeFile(platform::ReplacementFile& file);

// Opens `path`, writes the header and the copy's data, and commits.
bool writeTakeFile(const TakeCopy& copy, const std::string& path);

}  // namespace quillo::recordings
