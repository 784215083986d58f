// Binding of the table's methods to CQuilloCtrl's members. Each binding is
// checked at compile time against the table's parameter and result types.
#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <variant>

#include "method_table.h"

namespace quillo::control {

class CQuilloCtrl;

using ArgValue = std::variant<std::monostate, int32_t, int16_t, float, double, bool, std::string>;
using Invoker = void (*)(CQuilloCtrl&, const ArgValue* args, ArgValue& result);

template <typename T>
struct CppArg;
template <> struct CppArg<void> { static constexpr ArgType type = ArgType::None; };
template <> struct CppArg<int32_t> { static constexpr ArgType type = ArgType::Long; };
template <> struct CppArg<int16_t> { static constexpr ArgType type = ArgType::Short; };
template <> struct CppArg<float> { static constexpr ArgType type = ArgType::Float; };
template <> struct CppArg<double> { static constexpr ArgType type = ArgType::Double; };
template <> struct CppArg<bool> { static constexpr ArgType type = ArgType::Bool; };
template <> struct CppArg<std::string> { static constexpr ArgType type = ArgType::String; };

template <auto Member>
struct Binding;

template <typename R, typename... A, R (CQuilloCtrl::*Member)(A...)>
struct Binding<Member> {
  static constexpr bool matches(const MethodInfo& m) {
    constexpr ArgType types[] = {CppArg<std::remove_cvref_t<A>>::type..., ArgType::None};
    if (CppArg<R>::type != m.result || sizeof...(A) != m.paramCount) return false;
    for (size_t i = 0; i < sizeof...(A); ++i)
      if (types[i] != m.params[i].type) return false;
    return true;
  }

  static void call(CQuilloCtrl& control, const ArgValue* args, ArgValue& result) {
    callWith(control, args, result, std::index_sequence_for<A...>());
  }

 private:
  template <size_t... I>
  static void callWith(CQuilloCtrl& control, const ArgValue* args, ArgValue& result, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (control.*Member)(std::get<std::remove_cvref_t<A>>(args[I])...);
    } else {
      result = (control.*Member)(std::get<std::remove_cvref_t<A>>(args[I])...);
    }
  }
};

struct BoundMethod {
  int32_t dispid;
  Invoker invoke;
};

template <int32_t Dispid, auto Member>
constexpr BoundMethod bind() {
  static_assert(Binding<Member>::matches(kMethods[Dispid - 1]), "member signature differs from the method table");
  return {Dispid, &Binding<Member>::call};
}

}  // namespace quillo::control
