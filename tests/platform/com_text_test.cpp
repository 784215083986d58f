/*
 * Checks the conversion of text between UTF-8 and BSTR, and of values between variant types
 * through changeType. The tests own the strings they make and free them. In the number table a
 * result is read only after S_OK, through the member that its type selects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/com/bstr.h"
#include "platform/com/variant_change.h"

namespace quillo::com {
namespace {

// The prefix counts bytes and leaves out the terminator: five UTF-16 units make 10, though the
// UTF-8 text has six bytes.
TEST(Bstr, LayoutIsByteLengthPrefixAndTerminator) {
  BSTR s = bstrFromUtf8("héllo");
  uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<char*>(s) - 4, 4);
  EXPECT_EQ(bytes, 10u);
  EXPECT_EQ(SysStringLen(s), 5u);
  EXPECT_EQ(s[5], 0);
  EXPECT_EQ(utf8FromBstr(s), "héllo");
  SysFreeString(s);
}

// The length counts UTF-16 units: two characters, a space and a pair make 5.
TEST(Bstr, RoundTripsTextOutsideTheBasicPlane) {
  const std::string text = "句子 🎤";
  BSTR s = bstrFromUtf8(text);
  EXPECT_EQ(SysStringLen(s), 5u);  // the microphone is a surrogate pair
  EXPECT_EQ(utf8FromBstr(s), text);
  SysFreeString(s);
}

// The literal is split because "b" is a hex digit and would otherwise join the \xFF escape. \xE4
// opens a three-byte sequence that the text ends too early.
TEST(Bstr, MalformedInputBecomesReplacementCharacters) {
  BSTR s = bstrFromUtf8("a\xFF" "b\xE4");
  EXPECT_EQ(utf8FromBstr(s), "a\uFFFD" "b\uFFFD");
  SysFreeString(s);
  const OLECHAR lone[] = {'x', 0xD800, 'y'};
  // The array has no terminator, so the length is passed. 0xD800 is the first half of a pair
  // without its second.
  EXPECT_EQ(utf8FromBstr(lone, 3), "x\uFFFDy");
  EXPECT_EQ(utf8FromBstr(nullptr), "");
}

// A type without a case, such as VT_EMPTY, keeps its zeroed value. VARIANT_TRUE is -1, which is
// why a true value is expected as -1 in the table below.
VARIANT number(VARTYPE vt, double value) {
  VARIANT v{};
  v.vt = vt;
  switch (vt) {
    case VT_I2: v.iVal = static_cast<int16_t>(value); break;
    case VT_I4: v.lVal = static_cast<int32_t>(value); break;
    case VT_R4: v.fltVal = static_cast<float>(value); break;
    case VT_R8: v.dblVal = value; break;
    case VT_BOOL: v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: break;
  }
  return v;
}

TEST(ChangeType, NumbersConvertWithRoundingAndOverflowChecks) {
  struct Case { VARTYPE from; double value; VARTYPE to; HRESULT hr; double expect; } cases[] = {
      {VT_I4, 5000, VT_I2, S_OK, 5000},
      {VT_I4, 40000, VT_I2, DISP_E_OVERFLOW, 0},
      {VT_R8, 2.5, VT_I4, S_OK, 2},  // half to even
      {VT_R8, 3.5, VT_I4, S_OK, 4},
      {VT_R8, 1e10, VT_I4, DISP_E_OVERFLOW, 0},
      {VT_R8, NAN, VT_I4, DISP_E_OVERFLOW, 0},
      {VT_I2, -3, VT_R8, S_OK, -3},
      {VT_BOOL, 1, VT_I4, S_OK, -1},
      {VT_I4, 7, VT_BOOL, S_OK, -1},
      {VT_R8, 1e300, VT_R4, DISP_E_OVERFLOW, 0},
      {VT_EMPTY, 0, VT_I4, S_OK, 0},
  };
  for (const auto& c : cases) {
    VARIANT in = number(c.from, c.value), out;
    const HRESULT hr = changeType(in, c.to, out);
    EXPECT_EQ(hr, c.hr) << c.from << "->" << c.to << " " << c.value;
    // `expect` has no meaning in the rows that fail, so their 0 is not compared.
    if (hr != S_OK) continue;
    EXPECT_EQ(out.vt, c.to);
    // Types not named here are read as VT_R4, so a new target type needs its own branch.
    double got = c.to == VT_I2 ? out.iVal : c.to == VT_I4 ? out.lVal : c.to == VT_R8 ? out.dblVal
               : c.to == VT_BOOL ? out.boolVal : out.fltVal;
    EXPECT_EQ(got, c.expect) << c.from << "->" << c.to << " " << c.value;
  }
}

TEST(ChangeType, StringsParseOrMismatch) {
  VARIANT in{}, out;
  in.vt = VT_BSTR;
  in.bstrVal = bstrFromUtf8(" 42 ");
  ASSERT_EQ(changeType(in, VT_I4, out), S_OK);
  EXPECT_EQ(out.lVal, 42);
  SysFreeString(in.bstrVal);
  in.bstrVal = bstrFromUtf8("forty");
  EXPECT_EQ(changeType(in, VT_I4, out), DISP_E_TYPEMISMATCH);
  SysFreeString(in.bstrVal);

  VARIANT n = number(VT_I4, -12);
  ASSERT_EQ(changeType(n, VT_BSTR, out), S_OK);
  EXPECT_EQ(utf8FromBstr(out.bstrVal), "-12");
  // The converted string belongs to the caller, and clearing the variant frees it.
  VariantClear(&out);
}

// Covers both kinds of reference: one to a plain integer, and one to a whole variant whose own
// type, VT_R8, decides how it is read. 0.25 is exact as a float, so it can be compared directly.
TEST(ChangeType, ByReferenceArgumentsAreReadThrough) {
  int32_t value = 1234;
  VARIANT ref{};
  ref.vt = VT_I4 | VT_BYREF;
  ref.byref = &value;
  VARIANT out;
  ASSERT_EQ(changeType(ref, VT_I2, out), S_OK);
  EXPECT_EQ(out.iVal, 1234);
  VARIANT inner = number(VT_R8, 0.25), outer{};
  outer.vt = VT_VARIANT | VT_BYREF;
  outer.pvarVal = &inner;
  ASSERT_EQ(changeType(outer, VT_R4, out), S_OK);
  EXPECT_EQ(out.fltVal, 0.25f);
}

TEST(ChangeType, ObjectsAndNullHaveNoConversion) {
  VARIANT in{}, out;
  in.vt = VT_NULL;
  EXPECT_EQ(changeType(in, VT_I4, out), DISP_E_TYPEMISMATCH);
  in.vt = VT_DISPATCH;
  EXPECT_EQ(changeType(in, VT_BSTR, out), DISP_E_TYPEMISMATCH);
}

}  // namespace
}  // namespace quillo::com
