// The system's save dialog (GetSaveFileName), owned by no window; the
// scripted answer stands in for it when QUILLO_SAVE_DIALOG_ANSWER is set.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "file_filter.h"
#include "save_dialog.h"

namespace quillo::platform {

namespace {

// "description\0patterns\0...\0\0", the patterns of a pair ';'-separated.
std::string systemFilter(const std::string& filter) {
  std::string text;
  for (const auto& f : parseFileFilter(filter)) {
    text += f.description;
    text += '\0';
    for (size_t i = 0; i < f.patterns.size(); ++i) text += (i ? ";" : "") + f.patterns[i];
    text += '\0';
  }
  return text + '\0';
}

std::string askSystem(const SaveDialogRequest& request) {
  std::vector<char> file(32 * 1024, '\0');
  request.initialName.copy(file.data(), std::min(request.initialName.size(), file.size() - 1));
  const std::string filter = systemFilter(request.filter);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
  // No question before replacing a file; the current folder stays as it was.
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameA(&dialog)) return {};
  return file.data();
}

class SystemSaveDialog final : public SaveDialog {
 public:
  std::string ask(const SaveDialogRequest& request) override {
    clearError();
    if (std::getenv("QUILLO_SAVE_DIALOG_ANSWER")) return scripted_->ask(request);
    std::string chosen = askSystem(request);
    // A cancel leaves no extended error; anything else is the dialog's own failure.
    if (const DWORD code = chosen.empty() ? CommDlgExtendedError() : 0)
      fail({"GetSaveFileName", static_cast<int64_t>(code), "the common dialog failed"});
    return chosen;
  }

 private:
  std::unique_ptr<SaveDialog> scripted_ = makeScriptedSaveDialog();
};

}  // namespace

std::unique_ptr<SaveDialog> makeSaveDialog() { return std::make_unique<SystemSaveDialog>(); }

}  // namespace quillo::platform
