// The saves that keep a take history: numbered takes in the module folder,
// a path of the learner's choosing (through the save dialog or given), and
// all kept takes joined into one file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog/save_dialog.h"
#include "take_access.h"
#include "take_history.h"

namespace quillo::recordings {

// The dialog of the WAV saves.
platform::SaveDialogRequest wavSaveRequest(const std::string& initialName);

// The take samples (16 bits) under the header template as the next numbered take.
bool saveThisWave(TakeAccess& access, TakeHistory& history);
// The take bytes at the path the dialog gives; that path, or "" when cancelled or refused.
std::string saveAsFile(TakeAccess& access, TakeHistory& history, platform::SaveDialog& dialog,
                       const std::string& initialName);
// The take bytes at `path`: 1 written, 0 refused.
int32_t saveWav(TakeAccess& access, TakeHistory& history, const std::string& path);
// Every history file's data, in order, under the header template, at the
// path the dialog gives ("TEMP" offered); the joined file joins the history.
std::string saveAll(TakeAccess& access, TakeHistory& history, platform::SaveDialog& dialog);

}  // namespace quillo::recordings
