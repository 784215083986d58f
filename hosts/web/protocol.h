// The page protocol, as JSON text messages over the WebSocket:
//   page → host  {"id": ID, "method": "StartRecord", "args": [3500]}
//   host → page  {"id": ID, "result": VALUE}   or   {"id": ID, "error": NAME}
//   host → page  {"event": "EventEndReco"}
// and the control's painted window as binary messages, one PNG each.
// ID is a number or a string, echoed back. NAME is the dispatch error's
// name ("DISP_E_UNKNOWNNAME", "DISP_E_BADPARAMCOUNT", "DISP_E_TYPEMISMATCH",
// ...), or one of the protocol's own below.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hosts/embedding/dispatch_client.h"
#include "platform/com/com_types.h"

namespace quillo::web {

inline constexpr const char* kNotJson = "NOT_JSON";        // the text is not JSON
inline constexpr const char* kBadRequest = "BAD_REQUEST";  // not an object with a usable id and method
inline constexpr const char* kNotText = "NOT_TEXT";        // a binary message from the page
inline constexpr const char* kNoControl = "NO_CONTROL";    // the page's control could not be created

// More arguments than any method takes are refused before the control sees
// them.
inline constexpr size_t kMaxArgs = 16;

struct Call {
  nlohmann::json id;
  std::string method;
  std::vector<embedding::Arg> args;
};

// The call a message asks for, or the error answer that refuses it.
std::variant<Call, std::string> parseCall(std::string_view text);

std::string resultAnswer(const nlohmann::json& id, const com::VARIANT& result);
std::string errorAnswer(const nlohmann::json& id, std::string_view error);
std::string eventMessage(std::string_view name);

}  // namespace quillo::web
