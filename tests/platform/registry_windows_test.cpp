/*
 * Checks the component registry against the real Windows registry. Tests change a key through
 * update, which hands a callback the tree to edit, and read it back in two ways: as a tree through
 * the same interface, and value by value with the system's own calls. The second way keeps an
 * error made alike in reading and writing from hiding itself.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>

#include "platform/registry/component_registry.h"

namespace quillo::platform {
namespace {

// A private key of the user's registry for one test, removed at the end.
struct SystemRegistryTest : ::testing::Test {
  // A random number keeps runs at the same time from sharing a key. The path must be declared
  // before the registry, whose initializer uses it.
  std::string path = "Software\\quillo-test-" + std::to_string(std::random_device()());
  std::unique_ptr<ComponentRegistry> registry = makeSystemRegistry(path);

  // Runs after a failed assertion too. The result is ignored, since a test may not have created
  // the key.
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }

  // Reading must report Ok even when the key does not exist yet; the tree is then empty.
  RegistryKey stored() {
    RegistryKey root;
    EXPECT_EQ(registry->read(root), RegistryStatus::Ok);
    return root;
  }
  // A value as the system itself reads it.
  std::string systemValue(const std::string& key, const char* name) {
    // A null name asks for the default value, which the tree stores under the empty name. A value
    // that is missing, is not a string or does not fit in 256 bytes comes back as "<absent>".
    char data[256] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, (path + "\\" + key).c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) !=
        ERROR_SUCCESS)
      return "<absent>";
    return data;
  }
};

// Creating a path that already exists returns the same key, so the second line adds a value to it.
// The tree also has a key without values, and a name and text with quotes, backslashes and control
// characters.
RegistryKey sampleTree() {
  RegistryKey root;
  root.create("CLSID\\{A}\\InprocServer32").setValue("", "C:\\lessons\\quillo.dll");
  root.create("CLSID\\{A}\\InprocServer32").setValue("ThreadingModel", "Apartment");
  root.create("CLSID\\{A}\\Control");
  root.create("Odd").setValue("quote\"back\\slash", "line\nbreak\ttab end");
  return root;
}

TEST_F(SystemRegistryTest, AMissingKeyIsAnEmptyRegistryAndUpdatesCreateIt) {
  EXPECT_TRUE(stored().empty());
  ASSERT_EQ(registry->update([](RegistryKey& root) { root = sampleTree(); }), RegistryStatus::Ok);
  EXPECT_EQ(stored(), sampleTree());
  EXPECT_EQ(systemValue("CLSID\\{A}\\InprocServer32", nullptr), "C:\\lessons\\quillo.dll");
  EXPECT_EQ(systemValue("CLSID\\{A}\\InprocServer32", "ThreadingModel"), "Apartment");
}

TEST_F(SystemRegistryTest, RemovedKeysAndValuesLeaveTheSystemRegistry) {
  ASSERT_EQ(registry->update([](RegistryKey& root) { root = sampleTree(); }), RegistryStatus::Ok);
  ASSERT_EQ(registry->update([](RegistryKey& root) {
    root.remove("CLSID\\{A}\\Control");
    // Assigning an empty key drops its values but leaves the key itself, unlike remove.
    root.create("CLSID\\{A}\\InprocServer32") = RegistryKey();
    root.remove("Odd");
  }),
            RegistryStatus::Ok);
  RegistryKey expected;
  expected.create("CLSID\\{A}\\InprocServer32");
  EXPECT_EQ(stored(), expected);
  EXPECT_EQ(systemValue("CLSID\\{A}\\InprocServer32", "ThreadingModel"), "<absent>");
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (path + "\\Odd").c_str(), 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
}

TEST_F(SystemRegistryTest, AnUpdateKeepsWhatItDidNotChange) {
  // A value of a type the tree does not carry, written by someone else.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (path + "\\CLSID").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  const DWORD number = 7;
  RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegCloseKey(key);
  // The update touches the same CLSID key that holds the number, so deleting the key and writing
  // it anew from the tree would lose it.
  ASSERT_EQ(registry->update([](RegistryKey& root) { root.create("CLSID\\{B}").setValue("", "b"); }),
            RegistryStatus::Ok);
  DWORD kept = 0, size = sizeof kept;
  EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, (path + "\\CLSID").c_str(), "Number", RRF_RT_REG_DWORD, nullptr, &kept,
                         &size),
            ERROR_SUCCESS);
  EXPECT_EQ(kept, 7u);
  EXPECT_EQ(systemValue("CLSID\\{B}", nullptr), "b");
}

TEST_F(SystemRegistryTest, NamesCompareWithoutCaseAndKeepTheirOwn) {
  ASSERT_EQ(registry->update([](RegistryKey& root) { root.create("QUILLO.QuilloCtrl.1\\CLSID").setValue("", "{A}"); }),
            RegistryStatus::Ok);
  const RegistryKey root = stored();
  // The lookup in lower case must succeed while the stored name keeps the capitals it was created
  // with.
  EXPECT_EQ(registryValue(root, "quillo.quilloctrl.1\\clsid"), "{A}");
  ASSERT_EQ(root.children().size(), 1u);
  EXPECT_EQ(root.children().begin()->first, "QUILLO.QuilloCtrl.1");
}

TEST_F(SystemRegistryTest, UpdatesFromSeveralThreadsTakeTurns) {
  // Each update reads the count and writes it plus one: none may be lost.
  constexpr int kEach = 25;
  auto bump = [this] {
    // Each thread has its own registry object, so the turns must be kept between objects and not
    // just by a lock inside one.
    const auto other = makeSystemRegistry(path);
    for (int i = 0; i < kEach; ++i)
      other->update([](RegistryKey& root) {
        // Reading and writing both happen inside the callback, which is what makes the step
        // indivisible. The first update finds no value and counts from 0; two threads of 25 must
        // end at 50.
        const int count = std::stoi(root.value("Count").value_or("0"));
        root.setValue("Count", std::to_string(count + 1));
      });
  };
  std::thread first(bump), second(bump);
  first.join();
  second.join();
  EXPECT_EQ(stored().value("Count"), std::to_string(2 * kEach));
}

}  // namespace
}  // namespace quillo::platform
