/*
 * Implements the path operations of the key tree. Each takes the first name off the path, looks it
 * up among the children and recurses with the rest. The maps are ordered by NoCaseLess, so "clsid"
 * finds a child stored as "CLSID".
 */
#include "registry_tree.h"

#include <algorithm>
#include <cctype>

namespace quillo::platform {

namespace {

// The first key name of `path` and the rest after its "\\".
std::pair<std::string_view, std::string_view> splitFirst(std::string_view path) {
  const auto cut = path.find('\\');
  // An empty rest also comes from a trailing separator, so "A\" and "A" name the same key.
  if (cut == std::string_view::npos) return {path, {}};
  return {path.substr(0, cut), path.substr(cut + 1)};
}

}  // namespace

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values other than EOF, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

RegistryKey& RegistryKey::create(std::string_view path) {
  if (path.empty()) return *this;
  const auto [first, rest] = splitFirst(path);
  auto it = children_.find(first);
  if (it == children_.end()) it = children_.emplace(std::string(first), RegistryKey()).first;
  return it->second.create(rest);
}

const RegistryKey* RegistryKey::find(std::string_view path) const {
  if (path.empty()) return this;
  const auto [first, rest] = splitFirst(path);
  const auto it = children_.find(first);
  return it == children_.end() ? nullptr : it->second.find(rest);
}

bool RegistryKey::remove(std::string_view path) {
  // Unlike find(), an empty path does not mean this key; it looks for a child with an empty name.
  // Parents stay in place even when they are left empty.
  const auto [first, rest] = splitFirst(path);
  const auto it = children_.find(first);
  if (it == children_.end()) return false;
  if (!rest.empty()) return it->second.remove(rest);
  children_.erase(it);
  return true;
}

std::optional<std::string> RegistryKey::value(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> registryValue(const RegistryKey& root, std::string_view path, std::string_view name) {
  const RegistryKey* key = root.find(path);
  return key ? key->value(name) : std::nullopt;
}

}  // namespace quillo::platform
