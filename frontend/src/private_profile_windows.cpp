// The INI file read by the system's own profile calls: their sections, their
// keys and each key's value as GetPrivateProfileString gives it.
#include <windows.h>

#include <vector>

#include "featfront/plp_settings.h"

namespace featfront {

struct ProfileReader {
  // A list of names, each ended by a zero, the whole by a second zero.
  static std::vector<std::string> names(const char* section, const std::string& path) {
    std::vector<char> buffer(4096);
    for (;;) {
      const DWORD size = static_cast<DWORD>(buffer.size());
      const DWORD length = section ? GetPrivateProfileStringA(section, nullptr, "", buffer.data(), size, path.c_str())
                                   : GetPrivateProfileSectionNamesA(buffer.data(), size, path.c_str());
      if (length + 2 < size) {
        std::vector<std::string> list;
        for (const char* name = buffer.data(); *name; name += list.back().size() + 1) list.emplace_back(name);
        return list;
      }
      buffer.resize(buffer.size() * 2);
    }
  }

  static std::string value(const std::string& section, const std::string& key, const std::string& path) {
    std::vector<char> buffer(256);
    for (;;) {
      const DWORD size = static_cast<DWORD>(buffer.size());
      const DWORD length =
          GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(), size, path.c_str());
      if (length + 1 < size) return std::string(buffer.data(), length);
      buffer.resize(buffer.size() * 2);
    }
  }
};

PrivateProfile::PrivateProfile(const std::string& path) {
  for (const std::string& section : ProfileReader::names(nullptr, path))
    for (const std::string& key : ProfileReader::names(section.c_str(), path))
      add(section, key, ProfileReader::value(section, key, path));
}

}  // namespace featfront
