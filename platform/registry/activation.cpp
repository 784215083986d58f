/*
 * Turns a program or class identifier into a live object by way of the registry. The program
 * identifier overload reads the tree to find the class and passes it to the class overload, which
 * reads the tree again for the server path, loads that library and asks its DllGetClassObject for
 * a class factory. A step that finds nothing ends the call with a result code for that stage. The
 * table of loaded libraries is the only state kept here between calls.
 */
#include "activation.h"

#include <map>
#include <memory>
#include <mutex>

#include "guid_text.h"
#include "platform/com/com_interfaces.h"
#include "platform/com/com_ptr.h"
#include "platform/system/dynamic_library.h"
#include "platform/system/trace.h"

namespace quillo::platform {

namespace {

using GetClassObject = com::HRESULT (*)(com::REFCLSID, com::REFIID, void**);

// In-process servers loaded so far, by path; never unloaded. Null when the
// server cannot be loaded.
const DynamicLibrary* loadServer(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<DynamicLibrary>> loaded;
  // Held across the open as well as the lookup, so two threads asking for the same path cannot
  // both load it.
  std::lock_guard lock(mutex);
  auto& library = loaded[path];
  if (!library) library = DynamicLibrary::open(path);
  if (!library) {
    trace("Cann't load %s: %s\n", path.c_str(), DynamicLibrary::error().c_str());
    // loaded[path] has already inserted an empty slot; dropping it keeps only loaded libraries in
    // the table, and a later call tries the path again.
    loaded.erase(path);
    return nullptr;
  }
  return library.get();
}

com::HRESULT readRegistry(ComponentRegistry& registry, RegistryKey& root) {
  return registry.read(root) == RegistryStatus::Ok ? com::S_OK : REGDB_E_READREGDB;
}

}  // namespace

std::optional<com::CLSID> classIdOf(const RegistryKey& root, std::string_view progId) {
  // A backslash would take the lookup below a deeper key: "A\B" would read "A\B\CLSID".
  if (progId.empty() || progId.find('\\') != std::string_view::npos) return std::nullopt;
  const auto text = registryValue(root, std::string(progId) + "\\CLSID");
  return text ? guidFromText(*text) : std::nullopt;
}

std::optional<std::string> inprocServerOf(const RegistryKey& root, const com::CLSID& clsid) {
  auto path = registryValue(root, "CLSID\\" + guidToText(clsid) + "\\InprocServer32");
  if (!path || path->empty()) return std::nullopt;
  return path;
}

com::HRESULT createInstance(ComponentRegistry& registry, const com::CLSID& clsid, com::REFIID riid, void** ppv) {
  if (!ppv) return com::E_POINTER;
  *ppv = nullptr;
  RegistryKey root;
  if (const auto hr = readRegistry(registry, root); !com::succeeded(hr)) return hr;
  const auto server = inprocServerOf(root, clsid);
  if (!server) return REGDB_E_CLASSNOTREG;
  const DynamicLibrary* library = loadServer(*server);
  if (!library) return CO_E_DLLNOTFOUND;
  const auto entry = library->function<GetClassObject>("DllGetClassObject");
  if (!entry) return CO_E_ERRORINDLL;
  com::ComPtr<com::IClassFactory> factory;
  const com::HRESULT got =
      entry(clsid, com::IID_IClassFactory, reinterpret_cast<void**>(factory.ReleaseAndGetAddressOf()));
  if (!com::succeeded(got)) return got;
  // A server may report success and still leave the pointer null, which the call below would go
  // through.
  if (!factory) return CO_E_ERRORINDLL;
  return factory->CreateInstance(nullptr, riid, ppv);
}

com::HRESULT createInstance(ComponentRegistry& registry, std::string_view progId, com::REFIID riid, void** ppv) {
  // Checked and cleared here too, because a failed read or an unknown identifier returns before
  // the other overload is reached.
  if (!ppv) return com::E_POINTER;
  *ppv = nullptr;
  RegistryKey root;
  if (const auto hr = readRegistry(registry, root); !com::succeeded(hr)) return hr;
  const auto clsid = classIdOf(root, progId);
  if (!clsid) return CO_E_CLASSSTRING;
  return createInstance(registry, *clsid, riid, ppv);
}

}  // namespace quillo::platform
