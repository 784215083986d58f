/*
 * Turns an HTTP request target into the path of a regular file under the served folder, and a file
 * name into its Content-Type. resolveTarget() refuses malformed text first, with percentDecoded(),
 * and only then asks the file system, where within() judges the fully resolved path. Nothing is
 * kept between calls.
 */
#include "static_files.h"

#include <filesystem>

namespace quillo::web {

namespace fs = std::filesystem;

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each '%' needs two hex digits after it: "%2F" gives '/', while "%2" or "%zz" fails the whole
// text.
std::optional<std::string> percentDecoded(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size() || hexValue(s[i + 1]) < 0 || hexValue(s[i + 2]) < 0) return std::nullopt;
    out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
    i += 2;
  }
  return out;
}

// Compares whole path components, so a root of /srv/web does not admit /srv/website, as a text
// prefix would.
bool within(const fs::path& root, const fs::path& p) {
  auto r = root.begin(), q = p.begin();
  for (; r != root.end(); ++r, ++q)
    if (q == p.end() || *r != *q) return false;
  return true;
}

}  // namespace

std::optional<std::string> resolveTarget(const std::string& root, std::string_view target) {
  target = target.substr(0, target.find_first_of("?#"));
  if (target.empty() || target[0] != '/') return std::nullopt;
  const auto path = percentDecoded(target);
  if (!path || path->find('\0') != std::string::npos || path->find('\\') != std::string::npos) return std::nullopt;
  // Checked after decoding, so "%2e%2e" is caught as well.
  for (const auto& part : fs::path(*path))
    if (part == "..") return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::canonical(root, ec);
  if (ec) return std::nullopt;
  // relative_path() drops the leading '/'; joined with it, the absolute path would replace base.
  fs::path file = fs::weakly_canonical(base / fs::path(*path).relative_path(), ec);
  if (ec) return std::nullopt;
  if (fs::is_directory(file, ec)) file /= "index.html";
  // Resolved again because index.html may itself be a link; a missing file fails here.
  file = fs::canonical(file, ec);
  if (ec || !within(base, file) || !fs::is_regular_file(file, ec)) return std::nullopt;
  return file.string();
}

std::string_view contentTypeOf(std::string_view path) {
  const auto ends = [&](std::string_view ext) {
    return path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext;
  };
  if (ends(".html") || ends(".htm")) return "text/html; charset=utf-8";
  if (ends(".js") || ends(".mjs")) return "text/javascript; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".json")) return "application/json";
  if (ends(".png")) return "image/png";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".wav")) return "audio/wav";
  if (ends(".mp3")) return "audio/mpeg";
  return "application/octet-stream";
}

}  // namespace quillo::web
