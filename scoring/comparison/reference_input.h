// Preparing the reference recording for the engine: where it is, and a WAV
// reference turned into the raw samples the engine reads.
#pragma once

#include <string>

#include "private_temp_file.h"

namespace quillo::scoring {

// "%swav_cmp1.wav": where a web reference is downloaded to.
std::string downloadTarget(const std::string& moduleFolder);

// The downloaded file after a successful download; else `ref` itself when it
// is a full path; else the module folder followed by `ref`.
std::string referencePathFor(const std::string& ref, const std::string& moduleFolder, bool downloaded,
                             const std::string& downloadPath);

// Whether `path` ends in ".wav", without regard to letter case.
bool endsInWav(const std::string& path);

// Copies every byte after the first 44 of the WAV file `wavPath` into a new
// temporary file. The engine reads 8000 Hz mono 16-bit PCM only, so a file
// in any other format is refused, as is one that holds no samples. "" when
// done, else why not in one line: the file and what is wrong with it.
std::string stripWavHeader(const std::string& wavPath, PrivateTempFile& target);

}  // namespace quillo::scoring
