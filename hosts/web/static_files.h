// The lesson pages the host serves: a request target mapped to a file in
// the served folder, never outside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillo::web {

// The file for `target` ("/", "/web/", "/a/b.html?x=1"): percent-decoded,
// a folder's "index.html"; nothing for a target that is malformed, names
// a parent folder, or leads outside `root` (a link, say).
std::optional<std::string> resolveTarget(const std::string& root, std::string_view target);

// The Content-Type for a file name.
std::string_view contentTypeOf(std::string_view path);

}  // namespace quillo::web
