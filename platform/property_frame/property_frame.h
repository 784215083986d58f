// The frame in which a host shows an object's property pages: a modal
// window with one tab per page and OK, Cancel and Apply buttons. A page here
// is a dialog of static texts laid out in dialog units.
#pragma once

#include <string>
#include <vector>

namespace quillo::platform {

struct DialogText {
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::string text;
};

struct PropertyPageContent {
  std::string caption;  // the page's tab
  int width = 0, height = 0;  // dialog units
  std::string fontName;
  int fontPoints = 0;
  std::vector<DialogText> texts;
};

// Shows the frame until the user closes it. False, showing nothing, when no
// display can be opened (DISPLAY unset or unusable).
bool showPropertyFrame(const std::string& caption, const std::vector<PropertyPageContent>& pages);

}  // namespace quillo::platform
