// A writable stand-in for the control's module folder. The control keeps its
// numbered takes, its comparison take and its downloads in its module
// folder; an installed module folder (under /usr) cannot be written by a
// learner. The host then links every entry of the module folder into a
// folder of the user's own and names the module file there as the
// control's module path (QUILLO_MODULE_PATH): the control finds its engines
// and data through the links and writes its takes beside them.
#pragma once

#include <string>

namespace quillo::lesson {

// Whether the folder of `moduleFile` can be written by this process.
bool moduleFolderWritable(const std::string& moduleFile);

// The stand-in folder for the user: quillo/module in the user's data folder
// (platform::userDataFolder: on Linux $XDG_DATA_HOME or ~/.local/share, on
// Windows the local application data folder); "" when none is known.
std::string userModuleFolder();

// Fills `standIn` with links to every entry of the folder of `moduleFile`
// (links left from another module folder are replaced; files the control
// wrote there are kept) and returns the stand-in's module file. Where the
// system makes no symbolic link, a file is hard-linked (else copied) and a
// folder copied; an entry placed so is kept on later calls. Throws
// std::runtime_error with the reason when the folder cannot be made.
std::string linkModuleFolder(const std::string& moduleFile, const std::string& standIn);

}  // namespace quillo::lesson
