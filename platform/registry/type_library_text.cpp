#include "type_library.h"

#include <charconv>

#include "guid_text.h"

namespace quillo::platform {

namespace {

constexpr std::string_view kHeader = "quillo-typelib 1";

bool isTypeName(std::string_view name) {
  for (const char* t : {"void", "long", "short", "float", "double", "BOOL", "BSTR"})
    if (name == t) return true;
  return false;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  while (!line.empty()) {
    const auto cut = line.find(' ');
    out.push_back(line.substr(0, cut));
    if (cut == std::string_view::npos) break;
    line.remove_prefix(cut + 1);
  }
  return out;
}

template <typename T>
std::optional<T> number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool parseVersion(std::string_view text, TypeLibrary& library) {
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) return false;
  const auto major = number<uint16_t>(text.substr(0, dot));
  const auto minor = number<uint16_t>(text.substr(dot + 1));
  if (!major || !minor) return false;
  library.major = *major;
  library.minor = *minor;
  return true;
}

std::optional<TypeLibraryMethod> parseMethod(const std::vector<std::string_view>& w) {
  if (w.size() < 4 || w.size() % 2 != 0) return std::nullopt;
  const auto dispid = number<int32_t>(w[1]);
  if (!dispid || !isTypeName(w[2]) || w[3].empty()) return std::nullopt;
  TypeLibraryMethod m{*dispid, std::string(w[2]), std::string(w[3]), {}};
  for (size_t i = 4; i < w.size(); i += 2) {
    if (!isTypeName(w[i]) || w[i] == "void" || w[i + 1].empty()) return std::nullopt;
    m.params.push_back({std::string(w[i]), std::string(w[i + 1])});
  }
  return m;
}

}  // namespace

std::string typeLibraryToText(const TypeLibrary& library) {
  std::string out(kHeader);
  out += "\nlibrary " + library.name + ' ' + guidToText(library.libid) + ' ' +
         std::to_string(library.major) + '.' + std::to_string(library.minor) + '\n';
  for (const auto& dispinterface : library.interfaces) {
    out += "dispinterface " + dispinterface.name + ' ' + guidToText(dispinterface.iid) + '\n';
    for (const auto& m : dispinterface.methods) {
      out += "method " + std::to_string(m.dispid) + ' ' + m.result + ' ' + m.name;
      for (const auto& p : m.params) out += ' ' + p.type + ' ' + p.name;
      out += '\n';
    }
  }
  out += "coclass " + library.className + ' ' + guidToText(library.clsid) + ' ' +
         library.defaultInterface + ' ' + library.eventInterface + "\nend\n";
  return out;
}

std::optional<TypeLibrary> typeLibraryFromText(std::string_view text) {
  TypeLibrary library;
  enum class Expect { Header, Library, Body, End, Nothing } expect = Expect::Header;
  while (!text.empty()) {
    const auto cut = text.find('\n');
    if (cut == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, cut);
    text.remove_prefix(cut + 1);
    const auto w = words(line);
    switch (expect) {
      case Expect::Header:
        if (line != kHeader) return std::nullopt;
        expect = Expect::Library;
        break;
      case Expect::Library: {
        if (w.size() != 4 || w[0] != "library" || w[1].empty()) return std::nullopt;
        const auto libid = guidFromText(w[2]);
        if (!libid || !parseVersion(w[3], library)) return std::nullopt;
        library.name = w[1];
        library.libid = *libid;
        expect = Expect::Body;
        break;
      }
      case Expect::Body:
        if (!w.empty() && w[0] == "dispinterface" && w.size() == 3 && !w[1].empty()) {
          const auto iid = guidFromText(w[2]);
          if (!iid) return std::nullopt;
          library.interfaces.push_back({std::string(w[1]), *iid, {}});
        } else if (!w.empty() && w[0] == "method" && !library.interfaces.empty()) {
          auto method = parseMethod(w);
          if (!method) return std::nullopt;
          library.interfaces.back().methods.push_back(std::move(*method));
        } else if (w.size() == 5 && w[0] == "coclass" && !w[1].empty()) {
          const auto clsid = guidFromText(w[2]);
          if (!clsid) return std::nullopt;
          library.className = w[1];
          library.clsid = *clsid;
          library.defaultInterface = w[3];
          library.eventInterface = w[4];
          expect = Expect::End;
        } else {
          return std::nullopt;
        }
        break;
      case Expect::End:
        if (line != "end") return std::nullopt;
        expect = Expect::Nothing;
        break;
      case Expect::Nothing: return std::nullopt;
    }
  }
  if (expect != Expect::Nothing) return std::nullopt;
  return library;
}

}  // namespace quillo::platform
