// The INI file read by inih.
#include <ini.h>

#include "featfront/plp_settings.h"

namespace featfront {

struct ProfileReader {
  static int onEntry(void* user, const char* section, const char* key, const char* value) {
    static_cast<PrivateProfile*>(user)->add(section, key, value);
    return 1;
  }
};

PrivateProfile::PrivateProfile(const std::string& path) { ini_parse(path.c_str(), &ProfileReader::onEntry, this); }

}  // namespace featfront
