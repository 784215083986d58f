// The MP3 saves: the take written as a WAV file beside the MP3 name, then
// converted by the encoder, which leaves the MP3 and no WAV. Without the
// encoder the WAV file stays and joins the take history.
#pragma once

#include <cstdint>
#include <string>

#include "mp3_encoder.h"
#include "platform/dialog/save_dialog.h"
#include "take_access.h"
#include "take_history.h"

namespace quillo::recordings {

platform::SaveDialogRequest mp3SaveRequest(const std::string& initialName);

// The MP3 path from the dialog; returns the path of the WAV file written
// (deleted again once converted), "" when cancelled, refused or not converted.
std::string saveAsMp3(TakeAccess& access, TakeHistory& history, Mp3Encoder& encoder, platform::SaveDialog& dialog,
                      const std::string& initialName);
// 1 when `mp3Path` was converted (history unchanged), 0 otherwise.
int32_t saveMp3(TakeAccess& access, TakeHistory& history, Mp3Encoder& encoder, const std::string& mp3Path);
// Converts any WAV file; TRUE when the MP3 file was written.
bool wavToMp3(Mp3Encoder& encoder, const std::string& wavPath, const std::string& mp3Path);

}  // namespace quillo::recordings
