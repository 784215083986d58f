/*
 * Keeps the registry entries in the Windows registry. A read copies a key and everything below it
 * into a RegistryKey tree. An update holds a named mutex while it reads, lets the caller edit the
 * tree and writes back only the differences from an untouched copy. Names and data are converted
 * between the wide strings of the system calls and the narrow strings of the tree on each
 * crossing. The functions at the end choose the root key and path.
 */
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "component_registry.h"
#include "platform/system/system_error.h"
#include "platform/system/trace.h"
#include "platform/system/windows_text.h"

namespace quillo::platform {

namespace {

// Closes the key it holds when the scope ends. out() hands its address to a system call to fill,
// so it belongs on a Key that is still empty: a handle already held would be overwritten without
// being closed.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

SystemError failed(const char* what, const std::string& where, LSTATUS status) {
  trace("Registry: cannot %s %s: %s\n", what, where.c_str(), systemErrorText(status).c_str());
  return win32Error(std::string(what) + " " + where, static_cast<DWORD>(status));
}

// The string values and every key below `key` into `into`. Values of other
// types are not the registry tree's and stay out of it.
LSTATUS readKey(HKEY key, RegistryKey& into) {
  // The sizes are asked for first, so that one pair of buffers serves all values and subkeys of
  // this key.
  DWORD keyCount = 0, longestKey = 0, valueCount = 0, longestName = 0, longestData = 0;
  if (const LSTATUS s = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &keyCount, &longestKey, nullptr, &valueCount,
                                         &longestName, &longestData, nullptr, nullptr);
      s != ERROR_SUCCESS)
    return s;
  // The reported lengths leave out the terminator, hence the extra character. Value names and key
  // names share this buffer, so it takes the longer of the two.
  std::vector<wchar_t> name(std::max(longestName, longestKey) + 1);
  std::vector<BYTE> data(longestData + sizeof(wchar_t));
  for (DWORD i = 0; i < valueCount; ++i) {
    // The call replaces these sizes with the actual lengths, so they go back to the full capacity
    // on each pass. Otherwise a short name would leave too little room for a longer one after it.
    DWORD nameLength = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size()), type = 0;
    if (const LSTATUS s = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
        s != ERROR_SUCCESS)
      return s;
    // A skipped value is missing from both trees that writeChanges compares, so it is not taken
    // for a deleted one.
    if (type != REG_SZ && type != REG_EXPAND_SZ) continue;
    // dataSize counts bytes, and stored text may come with or without a terminator. "ab" stored
    // with one is 6 bytes, thus 3 characters, and the loop below trims it to 2.
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), dataSize / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    into.setValue(codePageFromWide(std::wstring(name.data(), nameLength)), codePageFromWide(text));
  }
  for (DWORD i = 0; i < keyCount; ++i) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    if (const LSTATUS s = RegEnumKeyExW(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
        s != ERROR_SUCCESS)
      return s;
    const std::wstring childName(name.data(), nameLength);
    Key child;
    if (const LSTATUS s = RegOpenKeyExW(key, childName.c_str(), 0, KEY_READ, child.out()); s != ERROR_SUCCESS)
      return s;
    if (const LSTATUS s = readKey(child.get(), into.create(codePageFromWide(childName))); s != ERROR_SUCCESS) return s;
  }
  return ERROR_SUCCESS;
}

// Makes the key `key` hold what `after` holds where it differs from `before`.
LSTATUS writeChanges(HKEY key, const RegistryKey& before, const RegistryKey& after) {
  for (const auto& [name, data] : before.values())
    if (!after.value(name))
      if (const LSTATUS s = RegDeleteValueW(key, wideFromCodePage(name).c_str()); s != ERROR_SUCCESS) return s;
  for (const auto& [name, data] : after.values()) {
    // A missing value gives an empty optional, which equals no string, so new values are written
    // as well as changed ones.
    if (before.value(name) == data) continue;
    const std::wstring text = wideFromCodePage(data);
    // The size is in bytes and includes the terminator: "abc" gives (3 + 1) * 2 = 8.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    if (const LSTATUS s = RegSetValueExW(key, wideFromCodePage(name).c_str(), 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(text.c_str()), bytes);
        s != ERROR_SUCCESS)
      return s;
  }
  for (const auto& [name, child] : before.children())
    if (!after.children().contains(name))
      if (const LSTATUS s = RegDeleteTreeW(key, wideFromCodePage(name).c_str()); s != ERROR_SUCCESS) return s;
  // Stands for the earlier state of a key that did not exist, so that all its values and children
  // count as new.
  static const RegistryKey none;
  for (const auto& [name, child] : after.children()) {
    const auto old = before.children().find(name);
    const RegistryKey& was = old == before.children().end() ? none : old->second;
    // Equal subtrees are skipped without being opened. The first test matters for a new key
    // without content: it equals `none` and would otherwise never be created.
    if (old != before.children().end() && was == child) continue;
    Key opened;
    if (const LSTATUS s = RegCreateKeyExW(key, wideFromCodePage(name).c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                          nullptr, opened.out(), nullptr);
        s != ERROR_SUCCESS)
      return s;
    if (const LSTATUS s = writeChanges(opened.get(), was, child); s != ERROR_SUCCESS) return s;
  }
  return ERROR_SUCCESS;
}

// The keys below `path` of the root key `root` (named `rootName`); an empty
// path is the root key itself.
class SystemRegistry final : public ComponentRegistry {
 public:
  SystemRegistry(HKEY root, const std::string& rootName, const std::string& path)
      : root_(root), where_(path.empty() ? rootName : rootName + "\\" + path), path_(wideFromCodePage(path)) {}

  RegistryStatus read(RegistryKey& root) override {
    clearError();
    root = RegistryKey();
    Key key;
    const LSTATUS opened = RegOpenKeyExW(root_, path_.c_str(), 0, KEY_READ, key.out());
    // A key that does not exist yet means nothing was stored, which is an empty tree and not an
    // error.
    if (opened == ERROR_FILE_NOT_FOUND) return RegistryStatus::Ok;
    if (opened != ERROR_SUCCESS || readKey(key.get(), root) != ERROR_SUCCESS) {
      fail(failed("read", where_, opened != ERROR_SUCCESS ? opened : ERROR_READ_FAULT));
      // Drops what readKey copied before it failed, so the caller gets no partial tree.
      root = RegistryKey();
      return RegistryStatus::Unreadable;
    }
    return RegistryStatus::Ok;
  }

  RegistryStatus update(const std::function<void(RegistryKey&)>& change) override {
    clearError();
    // Updates from several processes take turns on one named mutex.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\quillo-component-registry");
    if (!mutex) {
      fail(win32Error("CreateMutex", GetLastError()));
      return RegistryStatus::Unwritable;
    }
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    // WAIT_ABANDONED also grants ownership: the previous holder ended without releasing the mutex.
    // The entries are read afresh below, so the update can go on.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      fail(win32Error("WaitForSingleObject", GetLastError()));
      CloseHandle(mutex);
      return RegistryStatus::Unwritable;
    }
    // Kept in a function of its own so that each of its early returns comes back here to release
    // the mutex and close the handle.
    const RegistryStatus status = updateHoldingTheMutex(change);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return status;
  }

 private:
  RegistryStatus updateHoldingTheMutex(const std::function<void(RegistryKey&)>& change) {
    RegistryKey root;
    if (const auto status = read(root); status != RegistryStatus::Ok) return status;
    // The copy must be taken before the change runs, as it is what writeChanges compares against.
    const RegistryKey before = root;
    change(root);
    if (root == before) return RegistryStatus::Ok;
    Key key;
    // Opens the key, or creates it when this is the first entry stored. It comes after the
    // comparison, so an update without changes does not create the key.
    LSTATUS s = RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key.out(), nullptr);
    if (s == ERROR_SUCCESS) s = writeChanges(key.get(), before, root);
    if (s != ERROR_SUCCESS) {
      fail(failed("write", where_, s));
      return RegistryStatus::Unwritable;
    }
    return RegistryStatus::Ok;
  }

  HKEY root_;
  std::string where_;  // for messages
  std::wstring path_;
};

}  // namespace

std::unique_ptr<ComponentRegistry> makeSystemRegistry(const std::string& userKeyPath) {
  return std::make_unique<SystemRegistry>(HKEY_CURRENT_USER, "HKEY_CURRENT_USER", userKeyPath);
}

namespace {

// QUILLO_REGISTRY, when set, names a key below HKEY_CURRENT_USER that stands
// in for the classes root (a test's own).
std::string userKeySetting() {
  const char* key = std::getenv("QUILLO_REGISTRY");
  // A std::string cannot be made from null, so an unset variable becomes an empty text, which the
  // callers take as no setting.
  return key ? key : "";
}

}  // namespace

// The classes root, where in-process servers register themselves and the
// object runtime finds them.
std::unique_ptr<ComponentRegistry> makeComponentRegistry() {
  if (const std::string key = userKeySetting(); !key.empty()) return makeSystemRegistry(key);
  // The empty path makes SystemRegistry open the root key itself, and registryLocation() gives the
  // plain root name here because no setting was found.
  return std::make_unique<SystemRegistry>(HKEY_CLASSES_ROOT, registryLocation(), "");
}

std::string registryLocation() {
  const std::string key = userKeySetting();
  return key.empty() ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER\\" + key;
}

std::string registryDescription() { return "The registry is the system's, " + registryLocation() + "."; }

}  // namespace quillo::platform
