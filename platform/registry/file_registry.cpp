/*
 * Keeps the registry in one text file through POSIX calls. A read loads the whole file and parses
 * it into a tree. An update takes an exclusive lock, reads, lets the caller edit the tree in
 * memory and replaces the file if the tree changed. The functions at the end choose the path, with
 * the environment coming before the default.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "component_registry.h"
#include "platform/files/replacement_file.h"
#include "platform/shell/shell.h"
#include "platform/system/module_path.h"
#include "platform/system/trace.h"
#include "registry_text.h"

namespace quillo::platform {

namespace {

// Closes its descriptor when the scope ends and leaves a negative one, from a failed open, alone.
// It cannot be copied, since two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

class FileRegistry final : public ComponentRegistry {
 public:
  explicit FileRegistry(std::string path) : path_(std::move(path)) {}

  RegistryStatus read(RegistryKey& root) override {
    clearError();
    std::string text;
    bool exists = false;
    if (!readFile(text, exists)) return RegistryStatus::Unreadable;
    if (!exists) {
      root = RegistryKey();
      return RegistryStatus::Ok;
    }
    auto parsed = registryFromText(text);
    if (!parsed) {
      trace("Registry file %s is damaged\n", path_.c_str());
      fail({"parse " + path_, 0, "not a complete registry"});
      return RegistryStatus::Corrupt;
    }
    // Assigned only after a full parse, so a damaged file leaves the caller's tree as it was.
    root = std::move(*parsed);
    return RegistryStatus::Ok;
  }

  RegistryStatus update(const std::function<void(RegistryKey&)>& change) override {
    clearError();
    const std::string folder = folderOf(path_);
    if (SystemError error; !folder.empty() && !createFolders(folder, &error)) return unwritable(std::move(error));
    // The lock needs a file of its own: replacing renames a new file over path_, and a lock on the
    // old one would not hold back a process that opens the new one.
    const std::string lockPath = path_ + ".lock";
    Descriptor lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    // errno is saved first, because building the message may change it.
    if (const int code = errno; lock.get() < 0) return unwritable(errnoError("open " + lockPath, code));
    // Waits until other holders let go, and tries again when a signal interrupts the wait. The
    // lock ends when the descriptor closes, on whichever return is taken.
    while (flock(lock.get(), LOCK_EX) != 0) {
      if (const int code = errno; code != EINTR) return unwritable(errnoError("lock " + lockPath, code));
    }
    RegistryKey root;
    // Stopping here keeps a damaged or unreadable file from being overwritten by a tree that lacks
    // its entries.
    if (const auto status = read(root); status != RegistryStatus::Ok) return status;
    const RegistryKey before = root;
    change(root);
    if (root == before) return RegistryStatus::Ok;
    const auto text = registryToText(root);
    if (!text) return unwritable({"write " + path_, 0, "a key name holds a line break, or the root holds values"});
    if (!replaceFile(*text)) return RegistryStatus::Unwritable;
    return RegistryStatus::Ok;
  }

 private:
  // False when the file exists but cannot be read whole.
  bool readFile(std::string& text, bool& exists) {
    Descriptor fd(open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
      const int code = errno;
      exists = false;
      // Only ENOENT means that nothing was stored yet. Any other error, such as a denied
      // permission, must not pass for an empty registry.
      return code == ENOENT || fail(errnoError("open " + path_, code));
    }
    exists = true;
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int code = errno;
        trace("Cann't read registry file %s\n", path_.c_str());
        return fail(errnoError("read " + path_, code));
      }
      if (n == 0) return true;
      text.append(buffer, static_cast<size_t>(n));
    }
  }

  RegistryStatus unwritable(SystemError error) {
    fail(std::move(error));
    return RegistryStatus::Unwritable;
  }

  bool replaceFile(const std::string& text) {
    std::string error;
    if (replaceFileWith(path_, text.data(), text.size(), &error)) return true;
    trace("Cann't write registry file %s\n", path_.c_str());
    trace("%s\n", error.c_str());
    return fail({"replace " + path_, 0, error});
  }

  std::string path_;
};

std::string fromEnvironment(const char* name) {
  // A variable set to an empty string counts as unset, so the default path is used.
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : std::string();
}

}  // namespace

std::unique_ptr<ComponentRegistry> makeFileRegistry(std::string path) {
  return std::make_unique<FileRegistry>(std::move(path));
}

std::string registryFilePath() {
  if (auto path = fromEnvironment("QUILLO_REGISTRY"); !path.empty()) return path;
  return childPath(childPath(userDataFolder(), "quillo"), "registry");
}

std::unique_ptr<ComponentRegistry> makeComponentRegistry() { return makeFileRegistry(registryFilePath()); }

std::string registryLocation() { return registryFilePath(); }

std::string registryDescription() { return "The registry file is " + registryFilePath() + " (QUILLO_REGISTRY)."; }

}  // namespace quillo::platform
