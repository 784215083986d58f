#include "site_lock.h"

#include <algorithm>

#include "control/registration.h"
#include "hosts/embedding/control_creation.h"
#include "platform/registry/component_registry.h"

namespace quillo::web {

namespace {

bool sameOrigin(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

bool listed(std::string_view origin, const std::vector<std::string>& list) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& o) { return sameOrigin(o, origin); });
}

}  // namespace

std::vector<std::string> parseSiteList(std::string_view sites) {
  std::vector<std::string> origins;
  size_t at = 0;
  while (at <= sites.size()) {
    size_t end = sites.find(';', at);
    if (end == std::string_view::npos) end = sites.size();
    std::string_view item = sites.substr(at, end - at);
    const size_t first = item.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos) {
      item = item.substr(first, item.find_last_not_of(" \t\r\n") - first + 1);
      origins.emplace_back(item);
    }
    at = end + 1;
  }
  return origins;
}

std::vector<std::string> readSiteLock() {
  auto registry = platform::makeComponentRegistry();
  platform::RegistryKey root;
  if (registry->read(root) != platform::RegistryStatus::Ok) return {};
  const auto key = embedding::siteLockKeyOf(root);
  const auto sites = key ? platform::registryValue(root, *key, control::kSiteLockValue) : std::nullopt;
  return sites ? parseSiteList(*sites) : std::vector<std::string>{};
}

OriginCheck checkOrigin(std::string_view origin, const std::vector<std::string>& ownOrigins,
                        const std::vector<std::string>& siteLock) {
  if (origin.empty()) return {false, "the request names no Origin"};
  if (listed(origin, ownOrigins) || listed(origin, siteLock)) return {true, {}};
  return {false, std::string(origin) + " is not in the control's site-lock list"};
}

}  // namespace quillo::web
