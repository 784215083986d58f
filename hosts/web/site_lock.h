// The control's site lock: which page origins may script it. The list is
// the registry's "Sites" value under the control's class (origins separated
// by ';'); the host's own origins are always admitted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillo::web {

// The registered list as it is now; empty when the control or its list is
// not registered, or the registry cannot be read.
std::vector<std::string> readSiteLock();

// The origins of "Sites": split at ';', blanks around each dropped.
std::vector<std::string> parseSiteList(std::string_view sites);

struct OriginCheck {
  bool allowed = false;
  std::string reason;  // why a refused origin was refused
};

// Origins compare as whole texts, ignoring ASCII case; no wildcards.
OriginCheck checkOrigin(std::string_view origin, const std::vector<std::string>& ownOrigins,
                        const std::vector<std::string>& siteLock);

}  // namespace quillo::web
