/*
 * Records component categories, and the classes that implement them, as keys in the registry tree.
 * Both entry points put their edit in a callback for ComponentRegistry::update, which does the
 * reading and storing, and turn the status it answers into a result code.
 */
#include "component_categories.h"

#include <cstdio>

#include "guid_text.h"

namespace quillo::platform {

namespace {

constexpr size_t kDescriptionCharacters = 127;

com::HRESULT resultOf(RegistryStatus status) {
  switch (status) {
    case RegistryStatus::Ok: return com::S_OK;
    case RegistryStatus::Unreadable: return kCategoryReadFailed;
    case RegistryStatus::Corrupt: return kCategoryRegistryCorrupt;
    case RegistryStatus::Unwritable: return kCategoryWriteFailed;
  }
  return com::E_FAIL;
}

// The first `count` characters of UTF-8 text.
std::string firstCharacters(const std::string& text, size_t count) {
  size_t end = 0;
  for (size_t seen = 0; end < text.size(); ++end) {
    // Bytes of the form 10xxxxxx continue a character, so any other byte starts one. Stopping at
    // the start of character count + 1 never splits one: with count 1, the bytes C3 A9 61 stop at
    // index 2.
    const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (startsCharacter && seen++ == count) break;
  }
  return text.substr(0, end);
}

}  // namespace

com::HRESULT registerCategory(ComponentRegistry& registry, const com::GUID& catid, com::LCID locale,
                              const std::string& description) {
  // Room for the eight hexadecimal digits of a 32-bit locale and the terminator.
  char localeName[9];
  std::snprintf(localeName, sizeof localeName, "%x", static_cast<unsigned>(locale));
  return resultOf(registry.update([&](RegistryKey& root) {
    root.create("Component Categories\\" + guidToText(catid))
        .setValue(localeName, firstCharacters(description, kDescriptionCharacters));
  }));
}

com::HRESULT registerClassImplementsCategory(ComponentRegistry& registry, const com::CLSID& clsid,
                                             const com::GUID& catid) {
  return resultOf(registry.update([&](RegistryKey& root) {
    root.create("CLSID\\" + guidToText(clsid) + "\\Implemented Categories\\" + guidToText(catid));
  }));
}

}  // namespace quillo::platform
