// The module folder keeps working when it is copied elsewhere: the control
// finds the engines it links beside its own file, not in the build tree.
// This test program links none of them, so only the copies' run paths
// decide which files the loader takes.
#include <dlfcn.h>
#include <link.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(MovedModuleFolder, ControlLoadsTheEnginesBesideItself) {
  const quillo::testing::TempFolder folder;
  const fs::path moved = folder.path() / "module";
  fs::copy(QUILLO_MODULE_DIR, moved, fs::copy_options::recursive);

  void* control = dlopen((moved / "libquillo.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(control, nullptr) << dlerror();
  for (const char* engine : {"libsentrec.so", "libASRAPI.so"}) {
    void* loaded = dlopen(engine, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(loaded, nullptr) << engine << " was not loaded with the control";
    link_map* place = nullptr;
    ASSERT_EQ(dlinfo(loaded, RTLD_DI_LINKMAP, &place), 0) << dlerror();
    EXPECT_EQ(fs::path(place->l_name).parent_path(), moved) << engine;
    dlclose(loaded);
  }
  dlclose(control);
}

}  // namespace
