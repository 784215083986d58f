// The stand-in module folder on Windows: in the user's local application
// data folder, whatever HOME a POSIX layer beneath may pass on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hosts/lesson/module_stand_in.h"

namespace {

TEST(ModuleStandInWindows, TheUsersLocalApplicationData) {
  const char* local = std::getenv("LOCALAPPDATA");  // the system names the folder there too
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(quillo::lesson::userModuleFolder(), std::string(local) + "\\quillo\\module");
}

}  // namespace
