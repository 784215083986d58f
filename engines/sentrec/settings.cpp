/*
 * Starts from the defaults, lets non-empty values of the file replace them, and only then resolves
 * the four paths against the data folder, so defaults and file values are treated alike. When a
 * key is repeated, its last non-empty value wins.
 */
#include "settings.h"

#include <fstream>

#include "platform/files/files.h"
#include "platform/shell/shell.h"

namespace sentrec {

namespace {

// The carriage return counts as blank, so files with CRLF line ends read the same.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string resolved(const std::string& folder, const std::string& path) {
  // An empty path stays empty: an unset mllr must not turn into the data folder itself.
  if (path.empty() || quillo::platform::isFullPath(path) || folder.empty()) return path;
  return quillo::platform::childPath(folder, path);
}

}  // namespace

Settings Settings::read(const std::string& dataFolder) {
  Settings settings;
  std::ifstream in(resolved(dataFolder, "sentrec.conf"));
  std::string line;
  while (std::getline(in, line)) {
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = trimmed(line.substr(0, equals));
    const std::string value = trimmed(line.substr(equals + 1));
    if (value.empty()) continue;
    if (key == "hmm") settings.hmm = value;
    else if (key == "dict") settings.dict = value;
    else if (key == "lm") settings.lm = value;
    else if (key == "mllr") settings.mllr = value;
  }
  for (std::string* path : {&settings.hmm, &settings.dict, &settings.lm, &settings.mllr})
    *path = resolved(dataFolder, *path);
  return settings;
}

}  // namespace sentrec
