// The file-save dialog: an initial name, a filter, a default extension; the
// chosen full path comes back, or "" when the user cancelled. It does not ask
// before replacing an existing file.
#pragma once

#include <memory>
#include <string>

#include "platform/system/system_error.h"

namespace quillo::platform {

struct SaveDialogRequest {
  std::string initialName;
  // Pairs of description and patterns, '|'-separated, ending in "||":
  // "wav Files (*.wav)|*.wav|All Files (*.*)|*.*||". Patterns within a pair are ';'-separated.
  std::string filter;
  // Appended (after a '.') to a chosen name that has no extension.
  std::string defaultExtension;
};

// An empty answer is a cancel, or a failure of the dialog itself when
// lastError() then holds a record (kept until the next ask).
class SaveDialog : public LastError {
 public:
  virtual ~SaveDialog() = default;
  virtual std::string ask(const SaveDialogRequest& request) = 0;
};

// On Linux a GTK file chooser when DISPLAY names a display GTK can open,
// otherwise the scripted answer; on Windows the system's save dialog, or the
// scripted answer when QUILLO_SAVE_DIALOG_ANSWER is set. Decided at every ask.
std::unique_ptr<SaveDialog> makeSaveDialog();

// Answers with QUILLO_SAVE_DIALOG_ANSWER, read at every ask: unset or empty
// is a cancel; a relative path is taken from the current folder.
std::unique_ptr<SaveDialog> makeScriptedSaveDialog();

}  // namespace quillo::platform
