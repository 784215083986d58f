// The property frame as the system's property sheet, under Wine on the X
// server scripts/test-windows.sh starts: a timer of the thread reads what
// the sheet shows while it is open, then closes it with its Cancel button.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/property_frame/property_frame.h"

namespace quillo::platform {
namespace {

struct ShownText {
  std::wstring text;
  RECT pixels{};    // on the page
  RECT expected{};  // the first text's dialog units in the page's pixels
};

// What the open sheet showed.
struct Sighting {
  bool seen = false;
  std::wstring title;
  std::vector<std::wstring> tabs;
  std::vector<ShownText> texts;
  bool applyEnabled = true;
};
Sighting sighting;

std::wstring windowText(HWND w) {
  wchar_t buffer[512] = {};
  GetWindowTextW(w, buffer, 512);
  return buffer;
}

void CALLBACK readAndClose(HWND, UINT, UINT_PTR id, DWORD) {
  const HWND sheet = GetActiveWindow();
  if (sheet == nullptr || PropSheet_GetCurrentPageHwnd(sheet) == nullptr) return;  // not open yet
  KillTimer(nullptr, id);
  sighting.seen = true;
  sighting.title = windowText(sheet);
  const HWND tabs = PropSheet_GetTabControl(sheet);
  for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
    wchar_t caption[128] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 128;
    SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    sighting.tabs.push_back(caption);
  }
  const HWND page = PropSheet_GetCurrentPageHwnd(sheet);
  for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    ShownText shown{windowText(child), {}, {}};
    GetWindowRect(child, &shown.pixels);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&shown.pixels), 2);
    // Position and size are converted each on its own, as the dialog manager does.
    RECT units{7, 25, 229, 16};
    MapDialogRect(page, &units);
    shown.expected = {units.left, units.top, units.left + units.right, units.top + units.bottom};
    sighting.texts.push_back(shown);
  }
  sighting.applyEnabled = IsWindowEnabled(GetDlgItem(sheet, 0x3021)) != FALSE;  // the Apply button
  PropSheet_PressButton(sheet, PSBTN_CANCEL);
}

const PropertyPageContent kPage{
    "General", 250, 62, "MS Sans Serif", 8, {{7, 25, 229, 16, "Nothing to set here."}}};

TEST(PropertyFrame, ShowsTheCaptionOnePagePerContentAndItsTextsUntilClosed) {
  sighting = {};
  const PropertyPageContent second{"Second", 100, 40, "", 0, {{4, 4, 60, 10, "A"}, {4, 20, 60, 10, "B"}}};
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, readAndClose);
  ASSERT_NE(timer, 0u);
  EXPECT_TRUE(showPropertyFrame("Quillo Control Properties", {kPage, second}));
  KillTimer(nullptr, timer);
  ASSERT_TRUE(sighting.seen);
  EXPECT_EQ(sighting.title, L"Quillo Control Properties");
  EXPECT_EQ(sighting.tabs, (std::vector<std::wstring>{L"General", L"Second"}));
  ASSERT_EQ(sighting.texts.size(), 1u);
  EXPECT_EQ(sighting.texts[0].text, L"Nothing to set here.");
  // Placed at its dialog units.
  EXPECT_EQ(sighting.texts[0].pixels.left, sighting.texts[0].expected.left);
  EXPECT_EQ(sighting.texts[0].pixels.top, sighting.texts[0].expected.top);
  EXPECT_EQ(sighting.texts[0].pixels.right, sighting.texts[0].expected.right);
  EXPECT_EQ(sighting.texts[0].pixels.bottom, sighting.texts[0].expected.bottom);
  // The pages hold no input controls, so there is never anything to apply.
  EXPECT_FALSE(sighting.applyEnabled);
}

}  // namespace
}  // namespace quillo::platform
