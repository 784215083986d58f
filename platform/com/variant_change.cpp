/*
 * Converts an automation variant to a 16- or 32-bit integer, a float, a double, a boolean or a
 * string. A by-reference input is first read into a direct variant, which goes through changeType
 * again. Numeric targets pass through a double: numberOf reads it and integerOf or a cast narrows
 * it, while textOf prints values that numberOf has accepted. A failing helper leaves its status in
 * `why`, which changeType returns.
 */
#include "variant_change.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "bstr.h"

namespace quillo::com {

namespace {

// The value of a numeric or boolean variant as a double; BSTRs are parsed.
std::optional<double> numberOf(const VARIANT& v, HRESULT& why) {
  // Set in advance, so each empty result below already has its reason.
  why = DISP_E_TYPEMISMATCH;
  switch (v.vt) {
    case VT_EMPTY: return 0.0;
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: case VT_INT: return v.lVal;
    case VT_UI4: case VT_UINT: return v.ulVal;
    case VT_I8: return static_cast<double>(v.llVal);
    case VT_UI8: return static_cast<double>(v.ullVal);
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    // True counts as -1, so it becomes -1 as an integer.
    case VT_BOOL: return v.boolVal ? -1.0 : 0.0;
    case VT_BSTR: {
      std::string text = utf8FromBstr(v.bstrVal);
      const auto first = text.find_first_not_of(" \t");
      const auto last = text.find_last_not_of(" \t");
      if (first == std::string::npos) return std::nullopt;
      double d;
      const char* begin = text.data() + first;
      const char* end = text.data() + last + 1;
      // Parsing ignores the locale and must use up the trimmed text: " 12.5 " gives 12.5, while
      // "12abc" stops early and is refused.
      auto [ptr, ec] = std::from_chars(begin, end, d);
      if (ec != std::errc() || ptr != end) return std::nullopt;
      return d;
    }
    default: return std::nullopt;
  }
}

// Integers round half to even, as automation conversions do.
template <typename T>
std::optional<T> integerOf(double d, HRESULT& why) {
  // NaN fails both range comparisons below and would reach the cast.
  if (std::isnan(d)) {
    why = DISP_E_OVERFLOW;
    return std::nullopt;
  }
  // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(d);
  // Checked after rounding: for int16_t, 32767.4 fits but 32767.5 becomes 32768 and overflows.
  if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max()) {
    why = DISP_E_OVERFLOW;
    return std::nullopt;
  }
  return static_cast<T>(r);
}

std::string textOf(const VARIANT& v) {
  char buf[64];
  switch (v.vt) {
    case VT_R4: std::snprintf(buf, sizeof buf, "%.7g", v.fltVal); return buf;
    case VT_R8: std::snprintf(buf, sizeof buf, "%.15g", v.dblVal); return buf;
    case VT_BOOL: return v.boolVal ? "True" : "False";
    default: {
      HRESULT why;
      const auto n = numberOf(v, why);
      std::snprintf(buf, sizeof buf, "%.0f", n ? *n : 0.0);
      return buf;
    }
  }
}

}  // namespace

HRESULT changeType(const VARIANT& in, VARTYPE target, VARIANT& out) {
  if (in.vt & VT_BYREF) {
    VARIANT direct{};
    const VARTYPE base = in.vt & ~VT_BYREF;
    if (!in.byref) return DISP_E_TYPEMISMATCH;
    // A reference to a variant may itself hold a reference, so it starts over.
    if (base == VT_VARIANT) return changeType(*static_cast<const VARIANT*>(in.byref), target, out);
    direct.vt = base;
    switch (base) {
      case VT_I1: case VT_UI1: direct.bVal = *static_cast<uint8_t*>(in.byref); break;
      case VT_I2: case VT_UI2: case VT_BOOL: direct.iVal = *static_cast<int16_t*>(in.byref); break;
      // Copies the 32 raw bits; the union lets them be read back as the float or integer that `vt`
      // names.
      case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: direct.lVal = *static_cast<int32_t*>(in.byref); break;
      case VT_I8: case VT_UI8: case VT_R8: direct.llVal = *static_cast<int64_t*>(in.byref); break;
      // Borrowed: `direct` is never cleared, so the string stays with its owner.
      case VT_BSTR: direct.bstrVal = *static_cast<BSTR*>(in.byref); break;
      default: return DISP_E_TYPEMISMATCH;
    }
    return changeType(direct, target, out);
  }

  // Overwrites without clearing, so the caller must first release anything `out` owns.
  VariantInit(&out);
  HRESULT why = S_OK;
  if (target == VT_BSTR) {
    if (in.vt == VT_BSTR) {
      out.bstrVal = SysAllocStringLen(in.bstrVal, SysStringLen(in.bstrVal));
    } else {
      // Only a check that the type has a numeric reading; VT_NULL, for one, is refused here.
      if (!numberOf(in, why)) return why;
      // An empty variant becomes an empty string, not "0".
      out.bstrVal = in.vt == VT_EMPTY ? SysAllocStringLen(nullptr, 0) : bstrFromUtf8(textOf(in));
    }
    out.vt = VT_BSTR;
    return S_OK;
  }

  std::optional<double> n;
  if (in.vt == VT_BSTR && target == VT_BOOL) {
    const std::string text = utf8FromBstr(in.bstrVal);
    // Matched exactly, without trimming; other text must parse as a number, so "5" is true.
    if (text == "True" || text == "true" || text == "#TRUE#") n = -1.0;
    else if (text == "False" || text == "false" || text == "#FALSE#") n = 0.0;
  }
  if (!n) n = numberOf(in, why);
  if (!n) return why;
  switch (target) {
    case VT_I2: {
      auto v = integerOf<int16_t>(*n, why);
      if (!v) return why;
      out.iVal = *v;
      break;
    }
    case VT_I4: {
      auto v = integerOf<int32_t>(*n, why);
      if (!v) return why;
      out.lVal = *v;
      break;
    }
    case VT_R4:
      // Infinity and NaN pass through; a finite 1e39 is refused.
      if (std::isfinite(*n) && std::fabs(*n) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
      out.fltVal = static_cast<float>(*n);
      break;
    case VT_R8: out.dblVal = *n; break;
    case VT_BOOL: out.boolVal = *n != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: return DISP_E_TYPEMISMATCH;
  }
  // Set last, so the failures after VariantInit leave `out` as VT_EMPTY.
  out.vt = target;
  return S_OK;
}

}  // namespace quillo::com
