/*
 * Shows a GTK save chooser when a display can be opened and otherwise passes the request to the
 * scripted dialog. The choice is made in each ask(), so one object can answer either way.
 * Cancelling, or a chooser that yields no file name, gives an empty string.
 */
#include <gtk/gtk.h>

#include <cstdlib>

#include "file_filter.h"
#include "save_dialog.h"

namespace quillo::platform {

namespace {

// DISPLAY is read on each call, but GTK is initialised once, on the first call that finds DISPLAY
// set. That result is kept, so a failed start is not tried again.
bool gtkReady() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  static const bool ready = gtk_init_check(nullptr, nullptr);
  return ready;
}

void addFilters(GtkFileChooser* chooser, const std::string& filter) {
  for (const auto& f : parseFileFilter(filter)) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, f.description.c_str());
    for (const auto& pattern : f.patterns) gtk_file_filter_add_pattern(gtkFilter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, gtkFilter);  // the chooser takes the filter
  }
}

void setInitialName(GtkFileChooser* chooser, const std::string& initialName) {
  const auto cut = initialName.find_last_of('/');
  if (cut == std::string::npos) {
    gtk_file_chooser_set_current_name(chooser, initialName.c_str());
    return;
  }
  // "/tmp/a.wav" opens the folder "/tmp/" with "a.wav" in the name field.
  gtk_file_chooser_set_current_folder(chooser, initialName.substr(0, cut + 1).c_str());
  gtk_file_chooser_set_current_name(chooser, initialName.substr(cut + 1).c_str());
}

// A modal save dialog with no owner window; it runs its own loop until answered.
std::string askGtk(const SaveDialogRequest& request) {
  GtkWidget* dialog = gtk_file_chooser_dialog_new("Save As", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                  GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
  addFilters(chooser, request.filter);
  setInitialName(chooser, request.initialName);
  std::string chosen;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    // The name is GLib's allocation, handed to us; it is copied into `chosen` before being freed.
    if (char* name = gtk_file_chooser_get_filename(chooser)) {
      chosen = withDefaultExtension(name, request.defaultExtension);
      g_free(name);
    }
  }
  // Only after the file name has been read. The loop that follows lets GTK handle its queued
  // events, so the window leaves the screen before the caller goes on.
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  return chosen;
}

class SystemSaveDialog final : public SaveDialog {
 public:
  std::string ask(const SaveDialogRequest& request) override {
    return gtkReady() ? askGtk(request) : scripted_->ask(request);
  }

 private:
  std::unique_ptr<SaveDialog> scripted_ = makeScriptedSaveDialog();
};

}  // namespace

std::unique_ptr<SaveDialog> makeSaveDialog() { return std::make_unique<SystemSaveDialog>(); }

}  // namespace quillo::platform
