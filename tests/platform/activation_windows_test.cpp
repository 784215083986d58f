// Creating a class by its program identifier through the system registry,
// as a host does: the identifier to the class, the server loaded, its
// factory asked for an instance.
#include <gtest/gtest.h>

#include <random>

#include "platform/com/com_interfaces.h"
#include "platform/registry/activation.h"
#include "platform/registry/guid_text.h"
#include "user_key.h"

namespace quillo::platform {
namespace {

// The server in class_server.cpp does not look at the class it is asked for, so this value only
// has to agree between the registry entries and the calls.
constexpr com::CLSID kClass{0x5E1E37A1, 0x2B7C, 0x4F11, {0x9A, 0x51, 0x0C, 0x3D, 0x77, 0x10, 0x42, 0x8E}};

// The random key name keeps runs apart. `path` must stay declared before `registry`, whose
// initializer reads it.
struct ActivationTest : ::testing::Test {
  std::string path = "Software\\quillo-test-" + std::to_string(std::random_device()());
  std::unique_ptr<ComponentRegistry> registry = makeSystemRegistry(path);

  void TearDown() override { testing::deleteUserKey(path); }

  // Writes the two steps of the lookup: program identifier to class, then class to server file. A
  // second call overwrites the server. A failed ASSERT leaves only this function, and the test
  // goes on.
  void registerServer(const std::string& server) {
    ASSERT_EQ(registry->update([&](RegistryKey& root) {
      root.create("Quillo.TestServer.1\\CLSID").setValue("", guidToText(kClass));
      root.create("CLSID\\" + guidToText(kClass) + "\\InprocServer32").setValue("", server);
    }),
              RegistryStatus::Ok);
  }
};

TEST_F(ActivationTest, ARegisteredClassIsCreatedByItsProgramIdentifier) {
  registerServer(QUILLO_CLASS_SERVER);
  void* object = nullptr;
  ASSERT_EQ(createInstance(*registry, "Quillo.TestServer.1", com::IID_IUnknown, &object), com::S_OK);
  ASSERT_NE(object, nullptr);
  // A count of 0 shows that the caller held the only reference, so activation kept none for
  // itself.
  EXPECT_EQ(static_cast<com::IUnknown*>(object)->Release(), 0u);
}

TEST_F(ActivationTest, EachMissingPieceHasTheRuntimesOwnCode) {
  // Starts as a non-null value so that the null check below proves a failed call clears it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(createInstance(*registry, "Quillo.TestServer.1", com::IID_IUnknown, &object), CO_E_CLASSSTRING);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(createInstance(*registry, kClass, com::IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
  registerServer("C:\\no\\such\\server.dll");
  EXPECT_EQ(createInstance(*registry, "Quillo.TestServer.1", com::IID_IUnknown, &object), CO_E_DLLNOTFOUND);
  registerServer("kernel32.dll");  // loads, but serves no classes
  EXPECT_EQ(createInstance(*registry, "Quillo.TestServer.1", com::IID_IUnknown, &object), CO_E_ERRORINDLL);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
}  // namespace quillo::platform
