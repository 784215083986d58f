// Calls a control's methods by name through its dispatch interface, as a
// script does: names are looked up once, arguments travel as variants.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/com/com_interfaces.h"
#include "platform/com/com_ptr.h"
#include "platform/com/scoped_variant.h"

namespace quillo::embedding {

using Arg = std::variant<int32_t, int16_t, float, double, bool, std::string>;

class DispatchError : public std::runtime_error {
 public:
  DispatchError(const std::string& what, com::HRESULT hr) : std::runtime_error(what), hr(hr) {}
  com::HRESULT hr;
};

// The name of a dispatch result code ("DISP_E_UNKNOWNNAME"), else its hex form.
std::string hresultName(com::HRESULT hr);

class DispatchClient {
 public:
  // Takes a reference of its own.
  explicit DispatchClient(com::IDispatch* object) : object_(object) {}

  void call(const std::string& method, const std::vector<Arg>& args = {});
  int32_t callLong(const std::string& method, const std::vector<Arg>& args = {});
  bool callBool(const std::string& method, const std::vector<Arg>& args = {});
  float callFloat(const std::string& method, const std::vector<Arg>& args = {});
  std::string callString(const std::string& method, const std::vector<Arg>& args = {});

  // The result as the control gave it.
  com::ScopedVariant invoke(const std::string& method, const std::vector<Arg>& args);

  com::IDispatch* object() const { return object_.Get(); }

 private:
  com::DISPID idOf(const std::string& method);

  com::ComPtr<com::IDispatch> object_;
  std::map<std::string, com::DISPID> ids_;
};

}  // namespace quillo::embedding
