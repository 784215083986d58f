/*
 * Splits a dialog's filter text into descriptions with their patterns, and completes a chosen path
 * with an extension.
 */
#include "file_filter.h"

namespace quillo::platform {

namespace {
// Empty fields are kept, so descriptions stay at even indexes and patterns at odd ones.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t cut = text.find(separator, start);
    parts.push_back(text.substr(start, cut - start));
    if (cut == std::string::npos) return parts;
    start = cut + 1;
  }
}
}  // namespace

std::vector<FileFilter> parseFileFilter(const std::string& filter) {
  std::vector<FileFilter> filters;
  const auto fields = split(filter, '|');
  // "A|*.a||" splits into A, *.a and two empty fields; the empty pair is skipped, and so is a last
  // field without a partner.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    if (fields[i].empty() || fields[i + 1].empty()) continue;
    FileFilter f{fields[i], {}};
    for (auto& pattern : split(fields[i + 1], ';'))
      if (!pattern.empty()) f.patterns.push_back(pattern);
    filters.push_back(std::move(f));
  }
  return filters;
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
  const size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
  // The search starts after the last '/', so "/a.b/song" has no extension and with "wav" becomes
  // "/a.b/song.wav"; "song." gains only "wav".
  const size_t dot = path.find('.', nameStart);
  const bool hasExtension = dot != std::string::npos && dot > nameStart && dot + 1 < path.size();
  if (hasExtension || extension.empty() || nameStart == path.size()) return path;
  return path.back() == '.' ? path + extension : path + "." + extension;
}

}  // namespace quillo::platform
