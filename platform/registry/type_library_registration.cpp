#include <fstream>
#include <sstream>

#include "guid_text.h"
#include "platform/system/module_path.h"
#include "platform/system/trace.h"
#include "type_library.h"

namespace quillo::platform {

namespace {

std::string libraryKey(const com::GUID& libid) { return "TypeLib\\" + guidToText(libid); }

std::string versionName(uint16_t major, uint16_t minor) { return std::to_string(major) + '.' + std::to_string(minor); }

std::optional<TypeLibrary> readTypeLibrary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return typeLibraryFromText(text.str());
}

}  // namespace

bool registerTypeLibrary(ComponentRegistry& registry, const std::string& path) {
  const auto library = readTypeLibrary(path);
  if (!library) {
    trace("No type library in %s\n", path.c_str());
    return false;
  }
  const RegistryStatus status = registry.update([&](RegistryKey& root) {
    RegistryKey& version = root.create(libraryKey(library->libid) + '\\' + versionName(library->major, library->minor));
    version.setValue("", library->name);
    version.create("0\\linux64").setValue("", path);
    version.create("FLAGS").setValue("", "0");
    version.create("HELPDIR").setValue("", folderOf(path));
  });
  return status == RegistryStatus::Ok;
}

bool unregisterTypeLibrary(ComponentRegistry& registry, const com::GUID& libid, uint16_t major, uint16_t minor) {
  const RegistryStatus status = registry.update([&](RegistryKey& root) {
    const std::string key = libraryKey(libid);
    root.remove(key + '\\' + versionName(major, minor));
    if (const RegistryKey* left = root.find(key); left && left->empty()) root.remove(key);
  });
  return status == RegistryStatus::Ok;
}

std::optional<TypeLibrary> loadRegisteredTypeLibrary(const RegistryKey& root, const com::GUID& libid, uint16_t major,
                                                     uint16_t minor) {
  const auto path = registryValue(root, libraryKey(libid) + '\\' + versionName(major, minor) + "\\0\\linux64");
  if (!path) return std::nullopt;
  return readTypeLibrary(*path);
}

}  // namespace quillo::platform
