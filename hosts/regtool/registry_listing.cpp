#include "registry_listing.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/registry/activation.h"
#include "platform/registry/guid_text.h"
#include "platform/registry/type_library.h"

namespace quillo::hosts {

namespace {

using platform::RegistryKey;

void printClasses(const RegistryKey& root, std::FILE* out) {
  for (const auto& [name, key] : root.children()) {
    const auto clsid = platform::classIdOf(root, name);
    if (!clsid) continue;
    const auto server = platform::inprocServerOf(root, *clsid);
    std::fprintf(out, "%s %s %s\n", name.c_str(), platform::guidToText(*clsid).c_str(),
                 server ? server->c_str() : "(no server)");
    const auto sites = platform::registryValue(root, "CLSID\\" + platform::guidToText(*clsid) + "\\SiteLock", "Sites");
    if (sites) std::fprintf(out, "  site lock: %s\n", sites->empty() ? "(no outside page; local hosts only)" : sites->c_str());
  }
}

void printCategories(const RegistryKey& root, std::FILE* out) {
  const RegistryKey* categories = root.find("Component Categories");
  if (!categories) return;
  for (const auto& [catid, key] : categories->children())
    for (const auto& [locale, description] : key.values())
      std::fprintf(out, "category %s %s \"%s\"\n", catid.c_str(), locale.c_str(), description.c_str());
}

std::optional<std::pair<uint16_t, uint16_t>> versionOf(const std::string& text) {
  uint16_t major = 0, minor = 0;
  const char* end = text.data() + text.size();
  auto [dot, e1] = std::from_chars(text.data(), end, major);
  if (e1 != std::errc() || dot == end || *dot != '.') return std::nullopt;
  auto [last, e2] = std::from_chars(dot + 1, end, minor);
  if (e2 != std::errc() || last != end) return std::nullopt;
  return std::pair{major, minor};
}

void printTypeLibraries(const RegistryKey& root, std::FILE* out) {
  const RegistryKey* libraries = root.find("TypeLib");
  if (!libraries) return;
  for (const auto& [libidText, versions] : libraries->children()) {
    const auto libid = platform::guidFromText(libidText);
    for (const auto& [versionText, key] : versions.children()) {
      const auto version = versionOf(versionText);
      const auto library =
          libid && version ? platform::loadRegisteredTypeLibrary(root, *libid, version->first, version->second)
                           : std::nullopt;
      if (!library) {
        std::fprintf(out, "type library %s %s: its file is missing or damaged\n", libidText.c_str(),
                     versionText.c_str());
        continue;
      }
      std::fprintf(out, "type library %s %s %s\n", library->name.c_str(), libidText.c_str(), versionText.c_str());
      for (const auto& dispinterface : library->interfaces) {
        std::fprintf(out, "  dispinterface %s\n", dispinterface.name.c_str());
        for (const auto& m : dispinterface.methods) {
          std::string params;
          for (const auto& p : m.params) params += (params.empty() ? "" : ", ") + p.type + ' ' + p.name;
          std::fprintf(out, "    %d %s %s(%s)\n", m.dispid, m.result.c_str(), m.name.c_str(), params.c_str());
        }
      }
    }
  }
}

}  // namespace

bool printRegistry(platform::ComponentRegistry& registry, std::FILE* out) {
  RegistryKey root;
  if (registry.read(root) != platform::RegistryStatus::Ok) {
    std::fprintf(stderr, "cannot read the registry %s: %s\n", platform::registryLocation().c_str(),
                 registry.lastError().describe().c_str());
    return false;
  }
  printClasses(root, out);
  printCategories(root, out);
  printTypeLibraries(root, out);
  return true;
}

}  // namespace quillo::hosts
