#include <windows.h>
#include <shlobj.h>

#include "platform/system/windows_text.h"
#include "shell.h"

namespace quillo::platform {

namespace {

// The known folder `id`, without a trailing separator ("C:\" keeps its own:
// without it, it would name the drive's current folder); "" when unknown.
std::string knownFolder(const KNOWNFOLDERID& id) {
  wchar_t* found = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(id, 0, nullptr, &found) == S_OK) folder = codePageFromWide(found);
  CoTaskMemFree(found);
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

}  // namespace

std::string profileFolder() { return knownFolder(FOLDERID_Profile); }

std::string userDataFolder() { return knownFolder(FOLDERID_LocalAppData); }

std::string childPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

}  // namespace quillo::platform
