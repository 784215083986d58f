#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "shell.h"

namespace quillo::platform {

namespace {

std::string homeFromPasswordDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

}  // namespace

std::string profileFolder() {
  const char* home = std::getenv("HOME");
  std::string folder = home && *home ? std::string(home) : homeFromPasswordDatabase();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string userDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return data;
  const std::string profile = profileFolder();
  return profile.empty() ? "" : childPath(profile, ".local/share");
}

std::string childPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

}  // namespace quillo::platform
