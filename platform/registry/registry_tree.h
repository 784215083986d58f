// The entries of a component registry: a tree of keys, each with named
// string values ("" names the default value). Key and value names compare
// without regard to case and keep the case they were written with; paths
// separate key names with "\\", as in "CLSID\\{...}\\InprocServer32".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillo::platform {

struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

class RegistryKey {
 public:
  // The key at `path` below this one, created with every missing level.
  RegistryKey& create(std::string_view path);
  // The key at `path`, or null.
  const RegistryKey* find(std::string_view path) const;
  // Removes the key at `path` with everything below it; false when it was absent.
  bool remove(std::string_view path);

  void setValue(const std::string& name, const std::string& data) { values_[name] = data; }
  std::optional<std::string> value(std::string_view name) const;

  const std::map<std::string, std::string, NoCaseLess>& values() const { return values_; }
  const std::map<std::string, RegistryKey, NoCaseLess>& children() const { return children_; }
  bool empty() const { return values_.empty() && children_.empty(); }

  friend bool operator==(const RegistryKey&, const RegistryKey&) = default;

 private:
  std::map<std::string, std::string, NoCaseLess> values_;
  std::map<std::string, RegistryKey, NoCaseLess> children_;
};

// The value `name` of the key at `path`, when both exist.
std::optional<std::string> registryValue(const RegistryKey& root, std::string_view path, std::string_view name = "");

}  // namespace quillo::platform
