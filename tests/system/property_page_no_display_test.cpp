// The property page has no frame without a display (Linux: DISPLAY unset).
#include <gtest/gtest.h>

#include <cstdlib>

#include "control/property_page.h"

namespace quillo::control {
namespace {

TEST(PropertyPage, WithoutADisplayThePropertiesVerbShowsNothing) {
  const char* saved = std::getenv("DISPLAY");
  const std::string keep = saved ? saved : "";
  unsetenv("DISPLAY");
  EXPECT_FALSE(showControlProperties());
  if (saved) setenv("DISPLAY", keep.c_str(), 1);
}

}  // namespace
}  // namespace quillo::control
