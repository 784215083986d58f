/*
 * Checks loading a Windows library by name and finding the file of the module that holds an
 * address. The module path tests share the process environment: one sets QUILLO_MODULE_PATH, which
 * takes the place of the lookup, and clears it again before the next test runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system/dynamic_library.h"
#include "platform/system/module_path.h"

namespace quillo::platform {
namespace {

TEST(DynamicLibrary, FindsASystemLibrarysExportsByName) {
  const auto library = DynamicLibrary::open("kernel32.dll");
  ASSERT_TRUE(library) << DynamicLibrary::error();
  using TickCount = unsigned long(__stdcall*)();
  const auto tickCount = library->function<TickCount>("GetTickCount");
  ASSERT_NE(tickCount, nullptr);
  EXPECT_GT(tickCount(), 0u);
  EXPECT_EQ(library->symbol("NoSuchExportHere"), nullptr);
}

TEST(DynamicLibrary, AMissingLibraryIsNullAndTheErrorSaysWhy) {
  EXPECT_EQ(DynamicLibrary::open("C:\\no\\such\\PLP.DLL"), nullptr);
  const std::string why = DynamicLibrary::error();
  EXPECT_NE(why.find("C:\\no\\such\\PLP.DLL"), std::string::npos) << why;
  EXPECT_NE(why.find("(code "), std::string::npos) << why;
}

int functionInThisProgram() { return 7; }

TEST(ModulePath, IsTheFullPathOfTheProgramThatHoldsTheAddress) {
  // The function is linked into the test program itself, so its address must lead to an .exe on a
  // drive.
  const std::string path = modulePathOf(reinterpret_cast<const void*>(&functionInThisProgram));
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path[1], ':');
  EXPECT_EQ(path.substr(path.size() - 4), ".exe");
  const std::string folder = folderOf(path);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
  // Found at position 0, the folder is a prefix of the path, closing backslash included.
  EXPECT_EQ(path.find(folder), 0u);
}

TEST(ModulePath, TheSettingStandsInForTheModule) {
  _putenv_s("QUILLO_MODULE_PATH", "D:\\lessons\\quillo.dll");
  EXPECT_EQ(modulePathOf(reinterpret_cast<const void*>(&functionInThisProgram)), "D:\\lessons\\quillo.dll");
  // An empty value removes the variable, so later tests get the real lookup again.
  _putenv_s("QUILLO_MODULE_PATH", "");
}

TEST(ModulePath, AnAddressOutsideEveryModuleHasNoPath) {
  // The stack belongs to no loaded module.
  int onTheStack = 0;
  EXPECT_EQ(modulePathOf(&onTheStack), "");
}

}  // namespace
}  // namespace quillo::platform
