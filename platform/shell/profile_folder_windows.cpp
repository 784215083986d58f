#include <windows.h>
#include <shlobj.h>

#include "platform/system/windows_text.h"
#include "shell.h"

namespace quillo::platform {

std::string profileFolder() {
  wchar_t* found = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &found) == S_OK) folder = codePageFromWide(found);
  CoTaskMemFree(found);
  // "C:\" keeps its separator: without it, it would name the drive's current folder.
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

std::string childPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

}  // namespace quillo::platform
