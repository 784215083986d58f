// The property frame as the system's property sheet: one page per content,
// each made from a dialog template in memory holding its static texts.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <vector>

#include "platform/system/windows_text.h"
#include "property_frame.h"

namespace quillo::platform {

namespace {

// The system's predefined class of static controls, by ordinal.
constexpr WORD kStaticClass = 0x0082;

// A dialog template in memory: DLGTEMPLATE, then the menu, class, title and
// font, then each item on a DWORD boundary (DLGITEMTEMPLATE, class, text,
// no creation data).
class DialogTemplate {
 public:
  explicit DialogTemplate(const PropertyPageContent& page) {
    const bool font = !page.fontName.empty() && page.fontPoints > 0;
    DLGTEMPLATE header{};
    header.style = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_3DLOOK | (font ? DS_SETFONT : 0);
    header.cdit = static_cast<WORD>(page.texts.size());
    header.cx = static_cast<short>(page.width);
    header.cy = static_cast<short>(page.height);
    append(&header, sizeof header);
    word(0);  // no menu
    word(0);  // the standard dialog class
    text(wideFromCodePage(page.caption));
    if (font) {
      word(static_cast<WORD>(page.fontPoints));
      text(wideFromCodePage(page.fontName));
    }
    for (const DialogText& t : page.texts) {
      align();
      DLGITEMTEMPLATE item{};
      item.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
      item.x = static_cast<short>(t.x);
      item.y = static_cast<short>(t.y);
      item.cx = static_cast<short>(t.width);
      item.cy = static_cast<short>(t.height);
      item.id = static_cast<WORD>(-1);
      append(&item, sizeof item);
      word(0xFFFF);
      word(kStaticClass);
      text(wideFromCodePage(t.text));
      word(0);  // no creation data
    }
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void append(const void* data, size_t size) {
    const auto* w = static_cast<const WORD*>(data);
    words_.insert(words_.end(), w, w + size / sizeof(WORD));
  }
  void word(WORD w) { words_.push_back(w); }
  void text(const std::wstring& s) {
    for (const wchar_t c : s) word(static_cast<WORD>(c));
    word(0);
  }
  void align() {
    if (words_.size() % 2 != 0) word(0);
  }
  // WORDs hold the template; the vector's storage is aligned for DWORDs.
  std::vector<WORD> words_;
};

// Marks the frame as shown once a page exists.
INT_PTR CALLBACK pageProcedure(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* page = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    *reinterpret_cast<bool*>(page->lParam) = true;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool showPropertyFrame(const std::string& caption, const std::vector<PropertyPageContent>& pages) {
  bool shown = false;
  std::vector<DialogTemplate> templates;
  std::vector<std::wstring> titles;
  templates.reserve(pages.size());
  titles.reserve(pages.size());
  for (const auto& page : pages) {
    templates.emplace_back(page);
    titles.push_back(wideFromCodePage(page.caption));
  }
  std::vector<PROPSHEETPAGEW> sheetPages(pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    PROPSHEETPAGEW& p = sheetPages[i];
    p.dwSize = sizeof p;
    p.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
    p.pResource = templates[i].get();
    p.pszTitle = titles[i].c_str();
    p.pfnDlgProc = pageProcedure;
    p.lParam = reinterpret_cast<LPARAM>(&shown);
  }
  const std::wstring wideCaption = wideFromCodePage(caption);
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOCONTEXTHELP;
  header.hwndParent = GetActiveWindow();
  header.pszCaption = wideCaption.c_str();
  header.nPages = static_cast<UINT>(sheetPages.size());
  header.ppsp = sheetPages.data();
  // Without a window station that can show windows, no page is ever made.
  PropertySheetW(&header);
  return shown;
}

}  // namespace quillo::platform
