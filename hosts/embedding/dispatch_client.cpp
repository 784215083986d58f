/*
 * Turns a method name and a list of C++ values into an IDispatch call and the result back into a
 * C++ value. The typed call functions all go through invoke, which gets the id from idOf, converts
 * the arguments with toVariant and throws DispatchError when the control reports failure. Ids
 * found once stay in ids_ for the life of the client.
 */
#include "dispatch_client.h"

#include <cstdio>

#include "platform/com/bstr.h"
#include "platform/com/scoped_bstr.h"

namespace quillo::embedding {

using namespace com;

namespace {

std::string hex(HRESULT hr) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
  return buf;
}

struct NamedResult {
  HRESULT hr;
  const char* name;
};

constexpr NamedResult kNamedResults[] = {
    {E_NOTIMPL, "E_NOTIMPL"},
    {E_NOINTERFACE, "E_NOINTERFACE"},
    {E_POINTER, "E_POINTER"},
    {E_FAIL, "E_FAIL"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {E_INVALIDARG, "E_INVALIDARG"},
    {DISP_E_UNKNOWNINTERFACE, "DISP_E_UNKNOWNINTERFACE"},
    {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
    {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND"},
    {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
    {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
    {DISP_E_NONAMEDARGS, "DISP_E_NONAMEDARGS"},
    {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
    {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
    {DISP_E_PARAMNOTOPTIONAL, "DISP_E_PARAMNOTOPTIONAL"},
};

// Picks the variant type from the alternative held, without converting between number types. The
// last branch takes strings, whose newly made BSTR passes to the returned ScopedVariant.
ScopedVariant toVariant(const Arg& arg) {
  VARIANT v{};
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t>) { v.vt = VT_I4; v.lVal = x; }
        else if constexpr (std::is_same_v<T, int16_t>) { v.vt = VT_I2; v.iVal = x; }
        else if constexpr (std::is_same_v<T, float>) { v.vt = VT_R4; v.fltVal = x; }
        else if constexpr (std::is_same_v<T, double>) { v.vt = VT_R8; v.dblVal = x; }
        else if constexpr (std::is_same_v<T, bool>) { v.vt = VT_BOOL; v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE; }
        else { v.vt = VT_BSTR; v.bstrVal = bstrFromUtf8(x); }
      },
      arg);
  return ScopedVariant(v);
}

}  // namespace

std::string hresultName(HRESULT hr) {
  for (const auto& r : kNamedResults)
    if (r.hr == hr) return r.name;
  // A code outside the table still gives usable text, such as "0x80070005".
  return hex(hr);
}

DISPID DispatchClient::idOf(const std::string& method) {
  if (auto it = ids_.find(method); it != ids_.end()) return it->second;
  ScopedBstr name(method);
  BSTR names[] = {name.Get()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT hr = object_->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id);
  if (!succeeded(hr)) throw DispatchError("the control has no method " + method + " (" + hresultName(hr) + ")", hr);
  // Only a successful lookup is stored, so a name that failed is asked for again next time. The
  // key is the exact spelling given.
  return ids_[method] = id;
}

ScopedVariant DispatchClient::invoke(const std::string& method, const std::vector<Arg>& args) {
  const DISPID id = idOf(method);
  std::vector<ScopedVariant> owned;
  // IDispatch expects the last argument first: for the arguments (7, "a"), element 0 is "a" and
  // element 1 is 7.
  for (auto it = args.rbegin(); it != args.rend(); ++it) owned.push_back(toVariant(*it));
  // The call borrows the values; `owned` frees them.
  std::vector<VARIANT> reversed;
  // These are shallow copies that share their strings with `owned`, so `owned` must live until
  // Invoke returns.
  for (const auto& v : owned) reversed.push_back(v.Get());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  ScopedVariant result;
  UINT argErr = 0;
  const HRESULT hr =
      object_->Invoke(id, IID_NULL, 0x409, DISPATCH_METHOD, &params, result.ReleaseAndGetAddressOf(), nullptr, &argErr);
  if (!succeeded(hr)) throw DispatchError(method + " failed (" + hresultName(hr) + ")", hr);
  return result;
}

void DispatchClient::call(const std::string& method, const std::vector<Arg>& args) {
  invoke(method, args);
}

int32_t DispatchClient::callLong(const std::string& method, const std::vector<Arg>& args) {
  const ScopedVariant r = invoke(method, args);
  // The type must match exactly: a VT_I2 result gives 0, the same as a true zero. Use invoke where
  // the difference matters. The other typed calls likewise fall back to false, 0 or empty text.
  return r->vt == VT_I4 ? r->lVal : 0;
}

bool DispatchClient::callBool(const std::string& method, const std::vector<Arg>& args) {
  const ScopedVariant r = invoke(method, args);
  return r->vt == VT_BOOL && r->boolVal != VARIANT_FALSE;
}

float DispatchClient::callFloat(const std::string& method, const std::vector<Arg>& args) {
  const ScopedVariant r = invoke(method, args);
  return r->vt == VT_R4 ? r->fltVal : 0.0f;
}

std::string DispatchClient::callString(const std::string& method, const std::vector<Arg>& args) {
  const ScopedVariant r = invoke(method, args);
  // The text is copied into the returned string before r releases its BSTR.
  return r->vt == VT_BSTR ? utf8FromBstr(r->bstrVal) : std::string();
}

}  // namespace quillo::embedding
