#include "method_table.h"

#include <algorithm>
#include <cctype>

namespace quillo::control {

const MethodInfo* findMethod(std::string_view name) {
  auto same = [&](std::string_view other) {
    return other.size() == name.size() &&
           std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const auto& m : kMethods)
    if (same(m.name)) return &m;
  return nullptr;
}

const MethodInfo* findMethod(int32_t dispid) {
  return dispid >= 1 && dispid <= kMethodCount ? &kMethods[dispid - 1] : nullptr;
}

}  // namespace quillo::control
