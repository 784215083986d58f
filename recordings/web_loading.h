// LoadWaveFile and GetWavLength for web addresses: the body of the address
// taken as a WAV file, exactly as a local file's bytes would be.
#pragma once

#include <cstdint>
#include <string>

#include "downloads.h"
#include "take_access.h"

namespace quillo::recordings {

// Replaces the take with the body at `url`. A failed download (no answer,
// a status other than 2xx, cut short, too large, too slow), an empty body or
// one of 44 bytes or fewer: FALSE with the take, header template and wave
// buffer unchanged. A body of 45 bytes: the header template replaced, no
// wave buffer, FALSE.
bool loadWebWaveFile(TakeAccess& access, Downloads& downloads, const std::string& url);

// The length of the body at `url` from its own header; 0 when the download
// failed or brought 44 bytes or fewer. The header template is not touched.
int32_t webWavLength(Downloads& downloads, const std::string& url);

}  // namespace quillo::recordings
