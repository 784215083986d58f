/*
 * Answers a save request from an environment variable instead of a window, so no display is
 * needed.
 */
#include <cstdlib>
#include <filesystem>

#include "file_filter.h"
#include "save_dialog.h"

namespace quillo::platform {

namespace {

class ScriptedSaveDialog final : public SaveDialog {
 public:
  std::string ask(const SaveDialogRequest& request) override {
    const char* answer = std::getenv("QUILLO_SAVE_DIALOG_ANSWER");
    if (!answer || !*answer) return {};
    std::error_code error;
    const auto full = std::filesystem::absolute(answer, error);
    // If the path cannot be made absolute, the answer is used as given. From the folder /w, "a"
    // with extension "wav" becomes "/w/a.wav".
    return withDefaultExtension(error ? std::string(answer) : full.string(), request.defaultExtension);
  }
};

}  // namespace

std::unique_ptr<SaveDialog> makeScriptedSaveDialog() { return std::make_unique<ScriptedSaveDialog>(); }

}  // namespace quillo::platform
