// The registration tool: registers and unregisters a module in the per-user
// component registry through its own entry points, lists what is
// registered, and writes the control's type-library file.
//
//   quillo-regtool register MODULE     calls the module's DllRegisterServer
//   quillo-regtool unregister MODULE   calls its DllUnregisterServer
//   quillo-regtool list                the registered classes, categories and type libraries
//   quillo-regtool typelib FILE        writes the control's type library to FILE
//   quillo-regtool sites [ORIGINS]     shows, or sets, the origins of pages allowed to
//                                      script the control ("https://a.example;http://127.0.0.1:8080")
#include <cstdio>
#include <string>
#include <string_view>

#include "control/quillo_type_library.h"
#include "control/registration.h"
#include "hosts/embedding/control_creation.h"
#include "platform/com/com_types.h"
#include "platform/files/replacement_file.h"
#include "platform/registry/component_registry.h"
#include "platform/system/dynamic_library.h"
#include "registry_listing.h"

namespace {

using quillo::com::HRESULT;

int usage() {
  std::fprintf(stderr,
               "usage: quillo-regtool register MODULE | unregister MODULE | list | typelib FILE | sites [ORIGINS]\n"
               "The registry file is %s (QUILLO_REGISTRY).\n",
               quillo::platform::registryFilePath().c_str());
  return 2;
}

int callEntry(const std::string& module, const char* entry, const char* done) {
  auto library = quillo::platform::DynamicLibrary::open(module);
  if (!library) {
    std::fprintf(stderr, "cannot load %s: %s\n", module.c_str(), quillo::platform::DynamicLibrary::error().c_str());
    return 1;
  }
  auto call = library->function<HRESULT (*)()>(entry);
  if (!call) {
    std::fprintf(stderr, "%s has no %s\n", module.c_str(), entry);
    return 1;
  }
  const HRESULT hr = call();
  if (!quillo::com::succeeded(hr)) {
    std::fprintf(stderr, "%s failed: 0x%08X\n", entry, static_cast<unsigned>(hr));
    return 1;
  }
  std::printf("%s %s in %s\n", done, module.c_str(), quillo::platform::registryFilePath().c_str());
  return 0;
}

int writeTypeLibrary(const std::string& path) {
  const std::string text = quillo::platform::typeLibraryToText(quillo::control::quilloTypeLibrary());
  std::string error;
  if (!quillo::platform::replaceFileWith(path, text.data(), text.size(), &error)) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

// Prints the control's site-lock list, or replaces it with `origins`.
int siteLock(const char* origins) {
  auto registry = quillo::platform::makeComponentRegistry();
  quillo::platform::RegistryKey root;
  if (registry->read(root) != quillo::platform::RegistryStatus::Ok) {
    std::fprintf(stderr, "cannot read %s\n", quillo::platform::registryFilePath().c_str());
    return 1;
  }
  const auto key = quillo::embedding::siteLockKeyOf(root);
  if (!key) {
    std::fprintf(stderr, "the control is not registered in %s\n", quillo::platform::registryFilePath().c_str());
    return 1;
  }
  const std::string name(quillo::control::kSiteLockValue);
  if (!origins) {
    std::printf("%s\n", quillo::platform::registryValue(root, *key, name).value_or("").c_str());
    return 0;
  }
  const auto status = registry->update([&](quillo::platform::RegistryKey& r) { r.create(*key).setValue(name, origins); });
  if (status != quillo::platform::RegistryStatus::Ok) {
    std::fprintf(stderr, "cannot write %s\n", quillo::platform::registryFilePath().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string_view command = argv[1];
  if (command == "list" && argc == 2) {
    auto registry = quillo::platform::makeComponentRegistry();
    return quillo::hosts::printRegistry(*registry, stdout) ? 0 : 1;
  }
  if (command == "sites" && argc <= 3) return siteLock(argc == 3 ? argv[2] : nullptr);
  if (argc != 3) return usage();
  if (command == "register") return callEntry(argv[2], "DllRegisterServer", "registered");
  if (command == "unregister") return callEntry(argv[2], "DllUnregisterServer", "unregistered");
  if (command == "typelib") return writeTypeLibrary(argv[2]);
  return usage();
}
