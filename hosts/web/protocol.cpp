#include "protocol.h"

#include <limits>

#include "platform/com/bstr.h"

namespace quillo::web {

namespace {

using nlohmann::json;

std::string dump(const json& message) {
  // Texts from the control are 8-bit; anything that is not UTF-8 is replaced.
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool usableId(const json& id) { return id.is_number() || id.is_string(); }

// Null when the JSON value has no automation type.
std::optional<embedding::Arg> argOf(const json& value) {
  if (value.is_boolean()) return embedding::Arg(value.get<bool>());
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return embedding::Arg(static_cast<int32_t>(u));
      return embedding::Arg(static_cast<double>(u));
    }
    const auto i = value.get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
      return embedding::Arg(static_cast<int32_t>(i));
    return embedding::Arg(static_cast<double>(i));
  }
  if (value.is_number_float()) return embedding::Arg(value.get<double>());
  if (value.is_string()) return embedding::Arg(value.get<std::string>());
  return std::nullopt;
}

json valueOf(const com::VARIANT& v) {
  switch (v.vt) {
    case com::VT_I2: return v.iVal;
    case com::VT_I4: return v.lVal;
    case com::VT_R4: return v.fltVal;
    case com::VT_R8: return v.dblVal;
    case com::VT_BOOL: return v.boolVal != com::VARIANT_FALSE;
    case com::VT_BSTR: return com::utf8FromBstr(v.bstrVal);
    default: return nullptr;
  }
}

}  // namespace

std::variant<Call, std::string> parseCall(std::string_view text) {
  const json message = json::parse(text.begin(), text.end(), nullptr, false);
  if (message.is_discarded()) return errorAnswer(nullptr, kNotJson);
  if (!message.is_object()) return errorAnswer(nullptr, kBadRequest);
  const auto id = message.find("id");
  if (id == message.end() || !usableId(*id)) return errorAnswer(nullptr, kBadRequest);
  const auto method = message.find("method");
  if (method == message.end() || !method->is_string() || method->get_ref<const std::string&>().empty())
    return errorAnswer(*id, kBadRequest);
  Call call{*id, method->get<std::string>(), {}};
  const auto args = message.find("args");
  if (args != message.end()) {
    if (!args->is_array()) return errorAnswer(*id, kBadRequest);
    if (args->size() > kMaxArgs) return errorAnswer(*id, "DISP_E_BADPARAMCOUNT");
    for (const json& a : *args) {
      auto arg = argOf(a);
      if (!arg) return errorAnswer(*id, "DISP_E_TYPEMISMATCH");
      call.args.push_back(std::move(*arg));
    }
  }
  return call;
}

std::string resultAnswer(const json& id, const com::VARIANT& result) {
  return dump({{"id", id}, {"result", valueOf(result)}});
}

std::string errorAnswer(const json& id, std::string_view error) { return dump({{"id", id}, {"error", error}}); }

std::string eventMessage(std::string_view name) { return dump({{"event", name}}); }

}  // namespace quillo::web
