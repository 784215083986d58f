/*
 * Decides whether the module's own folder can hold what the control writes, names a per-user
 * folder to use instead, and fills that folder with links to the module's entries.
 * linkModuleFolder reads the real folder first, then handles one entry at a time and leaves the
 * actual placing to placeEntry. It can run again on the same folder, because links that already
 * point to the right entry are left alone.
 */
#include "module_stand_in.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/files/files.h"
#include "platform/shell/shell.h"

namespace quillo::lesson {

namespace fs = std::filesystem;

bool moduleFolderWritable(const std::string& moduleFile) {
  return platform::whyFolderNotWritable(fs::path(moduleFile).parent_path().string()).empty();
}

std::string userModuleFolder() {
  const std::string data = platform::userDataFolder();
  return data.empty() ? "" : platform::childPath(platform::childPath(data, "quillo"), "module");
}

namespace {

// A symbolic link at `link` to `entry`; where the system makes none (Windows
// grants them only with a privilege), a hard link to a file or a copy of a
// folder.
void placeEntry(const fs::path& entry, const fs::path& link, std::error_code& ec) {
  const bool folder = fs::is_directory(entry);
  if (folder) fs::create_directory_symlink(entry, link, ec);
  else fs::create_symlink(entry, link, ec);
  if (!ec) return;
  if (folder) {
    // Cleared so that the caller sees the outcome of the fallback, not of the failed symbolic
    // link.
    ec.clear();
    fs::copy(entry, link, fs::copy_options::recursive, ec);
  } else if (fs::create_hard_link(entry, link, ec); ec) {
    ec.clear();
    fs::copy_file(entry, link, ec);
  }
}

}  // namespace

std::string linkModuleFolder(const std::string& moduleFile, const std::string& standIn) {
  std::error_code ec;
  // The canonical path is absolute, so the links work from another folder and can be compared with
  // the entries on later calls.
  const fs::path module = fs::canonical(moduleFile, ec);
  if (ec) throw std::runtime_error("cannot find the control module " + moduleFile + ": " + ec.message());
  fs::create_directories(standIn, ec);
  if (ec) throw std::runtime_error("cannot make the folder " + standIn + ": " + ec.message());
  std::vector<fs::path> entries;
  const fs::path folder = module.parent_path();
  for (fs::directory_iterator at(folder, ec), end; !ec && at != end; at.increment(ec)) entries.push_back(at->path());
  if (ec) throw std::runtime_error("cannot read the module folder " + folder.string() + ": " + ec.message());
  for (const fs::path& entry : entries) {
    const fs::path link = fs::path(standIn) / entry.filename();
    // Looks at the link itself, so a link whose target is gone still counts as a link and gets
    // replaced.
    const fs::file_status found = fs::symlink_status(link, ec);
    if (fs::exists(found) && !fs::is_symlink(found)) continue;  // a file the control wrote
    if (fs::is_symlink(found) && fs::read_symlink(link, ec) == entry) continue;
    fs::remove(link, ec);
    placeEntry(entry, link, ec);
    if (ec) throw std::runtime_error("cannot link " + link.string() + " to " + entry.string() + ": " + ec.message());
  }
  return (fs::path(standIn) / module.filename()).string();
}

}  // namespace quillo::lesson
