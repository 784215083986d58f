// The control's methods towards the system: the microphone level, the
// learner's folders, the command interpreter and the information value.
#include "platform/shell/shell.h"
#include "platform/system/system_error.h"
#include "platform/system/trace.h"
#include "quillo_ctrl.h"

namespace quillo::control {

void CQuilloCtrl::SetMicVolume(int32_t volume) { micVolume_.set(volume); }

int32_t CQuilloCtrl::GetMicVolume() { return micVolume_.get(); }

std::string CQuilloCtrl::GetUserDir() {
  std::string folder = platform::profileFolder();
  if (folder.empty()) platform::trace("No profile folder\n");
  return folder;
}

// The folder goes below the profile folder; "/" in the name separates
// levels. (A profile folder of one character is a drive letter only on
// Windows; here the root folder "/" simply gets the name appended.)
bool CQuilloCtrl::CreateUserDir(const std::string& strName) {
  const std::string profile = platform::profileFolder();
  if (profile.empty()) {
    // Without a profile folder the name would land in the current folder.
    platform::trace("No profile folder\n");
    return true;
  }
  const std::string path = platform::childPath(profile, strName);
  if (platform::SystemError error; !platform::createFolders(path, &error)) {
    platform::trace("Cann't create folder %s\n", path.c_str());
    platform::traceCause(error);
  }
  return true;
}

int32_t CQuilloCtrl::RunDosCommand(const std::string& commandstr) {
  platform::SystemError error;
  const int result = platform::runCommand(commandstr, platform::kCommandInterpreter, &error);
  if (result == -1) {
    platform::trace("Cann't run command interpreter\n");
    platform::traceCause(error);
  }
  return result;
}

float CQuilloCtrl::GetInfo() { return 2.0f; }

}  // namespace quillo::control
