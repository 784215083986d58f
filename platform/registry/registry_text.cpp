/*
 * Writes a registry tree as lines of text and parses it back. Writing goes depth first, each key's
 * values before its children. Reading goes line by line and keeps a pointer to the current key, to
 * which the value lines are applied. The parser gives a whole tree or null, so one line that fits
 * no form rejects the entire text.
 */
#include "registry_text.h"

#include <cstdio>

namespace quillo::platform {

namespace {

constexpr std::string_view kHeader = "quillo-registry 1";
constexpr std::string_view kEnd = "end";

// Escaping line breaks keeps a value on one line, and escaping quotes keeps the closing quote
// unmistakable.
void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // escaped too; this way UTF-8 text passes unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

bool appendKey(std::string& out, const RegistryKey& key, const std::string& path) {
  // A key that only holds others is skipped, as create() makes it again from the longer path: "A"
  // holding just "B" gives the single line [A\B]. The root's path is empty, so it never gets a
  // line.
  if (!path.empty() && (!key.values().empty() || key.children().empty())) {
    out += '[' + path + "]\n";
    for (const auto& [name, data] : key.values()) {
      // The bare @ stays distinct from a value really named "@", which is written in quotes.
      if (name.empty()) out += '@';
      else appendQuoted(out, name);
      out += '=';
      appendQuoted(out, data);
      out += '\n';
    }
  }
  for (const auto& [name, child] : key.children()) {
    // Key names are written without escapes, so a line break would cut the key line in two.
    if (name.find_first_of("\r\n") != std::string::npos) return false;
    if (!appendKey(out, child, path.empty() ? name : path + '\\' + name)) return false;
  }
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted text at the start of `line` and moves past it.
std::optional<std::string> takeQuoted(std::string_view& line) {
  if (line.empty() || line[0] != '"') return std::nullopt;
  std::string text;
  size_t i = 1;
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] != '\\') {
      text += line[i];
      continue;
    }
    if (++i == line.size()) return std::nullopt;
    switch (line[i]) {
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'x': {
        // With i at the 'x', both i + 1 and i + 2 must lie inside the line.
        if (i + 2 >= line.size()) return std::nullopt;
        const int high = hexDigit(line[i + 1]), low = hexDigit(line[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        text += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  // The loop ran out without meeting a closing quote.
  if (i == line.size()) return std::nullopt;
  line.remove_prefix(i + 1);
  return text;
}

// A value line: @="data" or "name"="data".
bool parseValue(std::string_view line, RegistryKey& key) {
  std::string name;
  if (!line.empty() && line[0] == '@') {
    line.remove_prefix(1);
  } else {
    auto quoted = takeQuoted(line);
    if (!quoted) return false;
    name = std::move(*quoted);
  }
  if (line.empty() || line[0] != '=') return false;
  line.remove_prefix(1);
  auto data = takeQuoted(line);
  if (!data || !line.empty()) return false;
  key.setValue(name, *data);
  return true;
}

}  // namespace

std::optional<std::string> registryToText(const RegistryKey& root) {
  if (!root.values().empty()) return std::nullopt;  // the root carries keys only
  std::string out(kHeader);
  out += '\n';
  if (!appendKey(out, root, "")) return std::nullopt;
  out += kEnd;
  out += '\n';
  return out;
}

std::optional<RegistryKey> registryFromText(std::string_view text) {
  RegistryKey root;
  RegistryKey* key = nullptr;
  bool headerSeen = false, ended = false;
  while (!text.empty()) {
    const auto cut = text.find('\n');
    if (cut == std::string_view::npos) return std::nullopt;  // every line ends in a line break
    const std::string_view line = text.substr(0, cut);
    text.remove_prefix(cut + 1);
    // Nothing may follow the end line, not even an empty line.
    if (ended) return std::nullopt;
    if (!headerSeen) {
      if (line != kHeader) return std::nullopt;
      headerSeen = true;
    } else if (line == kEnd) {
      ended = true;
    } else if (line.size() >= 3 && line.front() == '[' && line.back() == ']') {
      // The pointer stays good while later keys are added, since map elements do not move. A
      // repeated key line leads back to the same key. The size test above keeps "[]" from naming
      // the root.
      key = &root.create(line.substr(1, line.size() - 2));
    } else if (!key || !parseValue(line, *key)) {
      return std::nullopt;
    }
  }
  // An empty text also ends here, so an existing file of zero length is not a valid registry.
  if (!ended) return std::nullopt;
  return root;
}

}  // namespace quillo::platform
