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
//   quillo-regtool -h | --help | --version
//
// Exit status: 0 when done, 1 when the work failed, 2 for a usage error.
#include <getopt.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "control/quillo_type_library.h"
#include "control/registration.h"
#include "hosts/embedding/control_creation.h"
#include "platform/com/com_types.h"
#include "platform/files/replacement_file.h"
#include "platform/registry/component_registry.h"
#include "platform/system/dynamic_library.h"
#include "quillo_version.h"
#include "registry_listing.h"

namespace {

using quillo::com::HRESULT;

constexpr char kUsage[] =
    "usage: quillo-regtool register MODULE | unregister MODULE | list | typelib FILE | sites [ORIGINS]\n"
    "       quillo-regtool -h | --help | --version\n";

int usage() {
  std::fprintf(stderr, "%s%s\n", kUsage, quillo::platform::registryDescription().c_str());
  return 2;
}

void printHelp() {
  std::printf(
      "%s\n"
      "Registers the quillo control module in the per-user component registry through the\n"
      "module's own entry points, lists what is registered, and writes the control's type library.\n"
      "\n"
      "  register MODULE    call the module's DllRegisterServer\n"
      "  unregister MODULE  call the module's DllUnregisterServer\n"
      "  list               print the registered classes, categories and type libraries\n"
      "  typelib FILE       write the control's type library, from its method table, to FILE\n"
      "  sites [ORIGINS]    show the origins of pages allowed to script the control, or set\n"
      "                     them: ORIGINS separated by ';' (\"https://a.example;http://127.0.0.1:8080\")\n"
      "  -h, --help         show this text\n"
      "  --version          show the version\n"
      "  --                 end of options: a MODULE or FILE that begins with '-' follows\n"
      "\n"
      "%s\n"
      "\n"
      "Exit status: 0 when done, 1 when the work failed (a module that cannot be loaded or\n"
      "lacks the entry point, an entry point that failed, a registry or file that cannot be\n"
      "read or written), 2 for a usage error.\n",
      kUsage, quillo::platform::registryDescription().c_str());
}

// Reads the options. Returns the exit status when the program ends here,
// else nothing, with the command and its arguments from `optind` on.
std::optional<int> parseOptions(int argc, char** argv) {
  enum { kVersion = 256 };
  const option longOptions[] = {
      {"help", no_argument, nullptr, 'h'}, {"version", no_argument, nullptr, kVersion}, {nullptr, 0, nullptr, 0}};
  // Options may stand anywhere, so "sites --help" shows the help rather than
  // storing "--help" as an origin; after "--" nothing is an option.
  for (int opt; (opt = getopt_long(argc, argv, "h", longOptions, nullptr)) != -1;) {
    switch (opt) {
      case 'h':
        printHelp();
        return 0;
      case kVersion:
        std::printf("quillo-regtool %s\n", QUILLO_VERSION);
        return 0;
      default:
        return usage();
    }
  }
  return std::nullopt;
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
  std::printf("%s %s in %s\n", done, module.c_str(), quillo::platform::registryLocation().c_str());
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
    std::fprintf(stderr, "cannot read %s: %s\n", quillo::platform::registryLocation().c_str(),
                 registry->lastError().describe().c_str());
    return 1;
  }
  const auto key = quillo::embedding::siteLockKeyOf(root);
  if (!key) {
    std::fprintf(stderr, "the control is not registered in %s\n", quillo::platform::registryLocation().c_str());
    return 1;
  }
  const std::string name(quillo::control::kSiteLockValue);
  if (!origins) {
    std::printf("%s\n", quillo::platform::registryValue(root, *key, name).value_or("").c_str());
    return 0;
  }
  const auto status = registry->update([&](quillo::platform::RegistryKey& r) { r.create(*key).setValue(name, origins); });
  if (status != quillo::platform::RegistryStatus::Ok) {
    std::fprintf(stderr, "cannot write %s: %s\n", quillo::platform::registryLocation().c_str(),
                 registry->lastError().describe().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = parseOptions(argc, argv)) return *status;
  const int count = argc - optind;  // the command and its arguments
  if (count < 1) return usage();
  const std::string_view command = argv[optind];
  char* const argument = count >= 2 ? argv[optind + 1] : nullptr;
  if (command == "list" && count == 1) {
    auto registry = quillo::platform::makeComponentRegistry();
    return quillo::hosts::printRegistry(*registry, stdout) ? 0 : 1;
  }
  if (command == "sites" && count <= 2) return siteLock(argument);
  if (count != 2) return usage();
  if (command == "register") return callEntry(argument, "DllRegisterServer", "registered");
  if (command == "unregister") return callEntry(argument, "DllUnregisterServer", "unregistered");
  if (command == "typelib") return writeTypeLibrary(argument);
  return usage();
}
