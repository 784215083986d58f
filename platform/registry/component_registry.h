// The component registry: where classes, program identifiers, type
// libraries and component categories are recorded for hosts to find.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/system/system_error.h"
#include "registry_tree.h"

namespace quillo::platform {

enum class RegistryStatus {
  Ok,
  Unreadable,  // the store exists but cannot be read
  Corrupt,     // the store was read but is not a complete registry
  Unwritable,  // the new entries could not be stored
};

// A read or update that does not answer Ok keeps its cause in lastError(),
// until the next read or update.
class ComponentRegistry : public LastError {
 public:
  virtual ~ComponentRegistry() = default;
  // The current entries; an empty tree when none were ever stored.
  virtual RegistryStatus read(RegistryKey& root) = 0;
  // Reads the entries, lets `change` edit them and stores the result as one
  // replacement, with no other update of the same registry in between.
  // Nothing is stored when the entries cannot be read, or `change` left
  // them as they were.
  virtual RegistryStatus update(const std::function<void(RegistryKey& root)>& change) = 0;
};

// On Windows, the system's registry below HKEY_CURRENT_USER\<userKeyPath>:
// string values only; an update writes only what changed, and updates from
// several processes take turns.
std::unique_ptr<ComponentRegistry> makeSystemRegistry(const std::string& userKeyPath);

// On POSIX, the per-user registry file at `path`. A stored file is replaced whole:
// the new text goes to a temporary file beside it, is flushed to disk and
// renamed over the old one, so a crash leaves either the old or the new
// file. Updates from several processes are serialised by a lock on
// "<path>.lock".
std::unique_ptr<ComponentRegistry> makeFileRegistry(std::string path);

// On POSIX, the registry file in use: QUILLO_REGISTRY when set, else
// $XDG_DATA_HOME/quillo/registry, else ~/.local/share/quillo/registry.
std::string registryFilePath();

// The component registry: on POSIX the per-user file at registryFilePath(),
// on Windows the system's classes root (HKEY_CLASSES_ROOT), or the key below
// HKEY_CURRENT_USER that QUILLO_REGISTRY names.
std::unique_ptr<ComponentRegistry> makeComponentRegistry();
// Where makeComponentRegistry() keeps its entries, as messages name it: the
// file's path on POSIX, the key on Windows.
std::string registryLocation();
// The sentence a tool's help names it with, and the setting that moves it.
std::string registryDescription();

}  // namespace quillo::platform
