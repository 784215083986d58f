#include <gtk/gtk.h>

#include <cstdlib>

#include "property_frame.h"

namespace quillo::platform {

namespace {

// Dialog units to pixels for the system dialog font (8 points at 96 dpi:
// an average character 6 pixels wide and 13 high; a unit is a quarter of
// the width and an eighth of the height).
int horizontalPixels(int units) { return units * 6 / 4; }
int verticalPixels(int units) { return units * 13 / 8; }

bool gtkReady() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  static const bool ready = gtk_init_check(nullptr, nullptr);
  return ready;
}

GtkWidget* pageWidget(const PropertyPageContent& page) {
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, horizontalPixels(page.width), verticalPixels(page.height));
  for (const auto& t : page.texts) {
    GtkWidget* label = gtk_label_new(t.text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 1);  // wrap at the requested width
    gtk_widget_set_size_request(label, horizontalPixels(t.width), verticalPixels(t.height));
    gtk_fixed_put(GTK_FIXED(fixed), label, horizontalPixels(t.x), verticalPixels(t.y));
  }
  return fixed;
}

}  // namespace

bool showPropertyFrame(const std::string& caption, const std::vector<PropertyPageContent>& pages) {
  if (!gtkReady()) return false;
  GtkWidget* dialog = gtk_dialog_new_with_buttons(caption.c_str(), nullptr, GTK_DIALOG_MODAL, "OK", GTK_RESPONSE_OK,
                                                  "Cancel", GTK_RESPONSE_CANCEL, "_Apply", GTK_RESPONSE_APPLY, nullptr);
  // The pages hold no input controls, so there is never anything to apply.
  gtk_dialog_set_response_sensitive(GTK_DIALOG(dialog), GTK_RESPONSE_APPLY, FALSE);
  GtkWidget* notebook = gtk_notebook_new();
  for (const auto& page : pages)
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), pageWidget(page), gtk_label_new(page.caption.c_str()));
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), notebook, TRUE, TRUE, 0);
  gtk_widget_show_all(dialog);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  return true;
}

}  // namespace quillo::platform
