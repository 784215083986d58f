// The property page: its one placeholder text.
#include <gtest/gtest.h>

#include "control/property_page.h"

namespace quillo::control {
namespace {

// Reads the page's static content and checks its caption, size and single text. The number of
// texts is asserted first, because the checks after it index the first element.
TEST(PropertyPage, HoldsOnlyThePlaceholderText) {
  const auto& page = CQuilloPropPage::content();
  EXPECT_EQ(page.caption, "General");
  EXPECT_EQ(page.width, 250);
  EXPECT_EQ(page.height, 62);
  ASSERT_EQ(page.texts.size(), 1u);
  EXPECT_EQ(page.texts[0].text, "TODO: Place controls to manipulate properties of Quillo Control on this dialog.");
  EXPECT_EQ(page.texts[0].x, 7);
  EXPECT_EQ(page.texts[0].y, 25);
}

}  // namespace
}  // namespace quillo::control
