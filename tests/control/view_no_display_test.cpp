// Where no display is named (DISPLAY unset), the view shows neither a window
// of its own nor the property sheet, and says so.
#include <gtest/gtest.h>

#include "control/quillo_object.h"
#include "control/quillo_view.h"
#include "platform/com/com_ptr.h"
#include "tests/support/environment.h"

namespace quillo::control {
namespace {

using namespace com;

TEST(ViewWithoutDisplay, ShowsNoWindowAndNoPropertySheet) {
  quillo::testing::setEnvironment("QUILLO_AUDIO", "null");
  quillo::testing::unsetEnvironment("DISPLAY");
  ComPtr<QuilloObject> object;
  object.Attach(QuilloObject::create());
  ASSERT_TRUE(object);
  ComPtr<IQuilloView> view;
  ASSERT_EQ(queryInterface(object.Get(), IID_IQuilloView, view), S_OK);
  ASSERT_EQ(view->SetExtent(160, 60), S_OK);
  EXPECT_EQ(view->ShowOnScreen(1), S_FALSE);
  EXPECT_EQ(view->ShowProperties(), S_FALSE);
}

}  // namespace
}  // namespace quillo::control
