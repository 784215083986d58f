// The COM types on Windows: the system's own, named in quillo::com as the
// portable ones are (com_types_portable.h). The system's status codes, flags
// and reference types are macros, which cannot be named in a namespace
// (com::S_OK); they become typed constants and type aliases of the same
// values, in the global namespace for the system's own headers and code, and
// in quillo::com for ours.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstddef>
#include <cstdint>

// Exported from a module by its definition file, or by this marker.
#define QUILLO_EXPORT extern "C" __declspec(dllexport)

// The one list of macros to turn into constants, each with its type. It is expanded three times
// below: to save the values, to declare them globally, and to name them in quillo::com. A name
// added here also needs an #undef in the block between the first two expansions; otherwise the
// preprocessor replaces the name in the later declarations with its value and they do not compile.
#define QUILLO_COM_CONSTANTS(X) \
  X(HRESULT, S_OK) \
  X(HRESULT, S_FALSE) \
  X(HRESULT, E_NOTIMPL) \
  X(HRESULT, E_NOINTERFACE) \
  X(HRESULT, E_POINTER) \
  X(HRESULT, E_FAIL) \
  X(HRESULT, E_OUTOFMEMORY) \
  X(HRESULT, E_INVALIDARG) \
  X(HRESULT, CLASS_E_NOAGGREGATION) \
  X(HRESULT, CLASS_E_CLASSNOTAVAILABLE) \
  X(HRESULT, CONNECT_E_NOCONNECTION) \
  X(HRESULT, CONNECT_E_CANNOTCONNECT) \
  X(HRESULT, CONNECT_E_ADVISELIMIT) \
  X(HRESULT, DISP_E_UNKNOWNINTERFACE) \
  X(HRESULT, DISP_E_MEMBERNOTFOUND) \
  X(HRESULT, DISP_E_PARAMNOTFOUND) \
  X(HRESULT, DISP_E_TYPEMISMATCH) \
  X(HRESULT, DISP_E_UNKNOWNNAME) \
  X(HRESULT, DISP_E_NONAMEDARGS) \
  X(HRESULT, DISP_E_OVERFLOW) \
  X(HRESULT, DISP_E_BADPARAMCOUNT) \
  X(HRESULT, DISP_E_PARAMNOTOPTIONAL) \
  X(HRESULT, DISP_E_BADINDEX) \
  X(HRESULT, TYPE_E_LIBNOTREGISTERED) \
  X(HRESULT, TYPE_E_ELEMENTNOTFOUND) \
  X(HRESULT, REGDB_E_CLASSNOTREG) \
  X(HRESULT, REGDB_E_READREGDB) \
  X(HRESULT, CO_E_CLASSSTRING) \
  X(HRESULT, CO_E_DLLNOTFOUND) \
  X(HRESULT, CO_E_ERRORINDLL) \
  X(HRESULT, SELFREG_E_TYPELIB) \
  X(HRESULT, SELFREG_E_CLASS) \
  X(VARIANT_BOOL, VARIANT_TRUE) \
  X(VARIANT_BOOL, VARIANT_FALSE) \
  X(WORD, DISPATCH_METHOD) \
  X(WORD, DISPATCH_PROPERTYGET) \
  X(WORD, DISPATCH_PROPERTYPUT) \
  X(WORD, DISPATCH_PROPERTYPUTREF) \
  X(DISPID, DISPID_UNKNOWN) \
  X(DISPID, DISPID_PROPERTYPUT) \
  X(MEMBERID, MEMBERID_NIL)

namespace quillo::com::system_values {
// The operand of ## is not macro-expanded but the one after the equals sign is, so for S_OK this
// declares S_OK_value and initialises it with what the system's macro S_OK stands for.
#define QUILLO_COM_CAPTURE(type, name) inline constexpr type name##_value = name;
// This has to come before the #undef block: once the macros are gone, their values can no longer
// be read. The _value suffix gives each saved constant a name that no macro replaces.
QUILLO_COM_CONSTANTS(QUILLO_COM_CAPTURE)
#undef QUILLO_COM_CAPTURE
inline constexpr IID IID_NULL_value{};
}  // namespace quillo::com::system_values

#undef S_OK
#undef S_FALSE
#undef E_NOTIMPL
#undef E_NOINTERFACE
#undef E_POINTER
#undef E_FAIL
#undef E_OUTOFMEMORY
#undef E_INVALIDARG
#undef CLASS_E_NOAGGREGATION
#undef CLASS_E_CLASSNOTAVAILABLE
#undef CONNECT_E_NOCONNECTION
#undef CONNECT_E_CANNOTCONNECT
#undef CONNECT_E_ADVISELIMIT
#undef DISP_E_UNKNOWNINTERFACE
#undef DISP_E_MEMBERNOTFOUND
#undef DISP_E_PARAMNOTFOUND
#undef DISP_E_TYPEMISMATCH
#undef DISP_E_UNKNOWNNAME
#undef DISP_E_NONAMEDARGS
#undef DISP_E_OVERFLOW
#undef DISP_E_BADPARAMCOUNT
#undef DISP_E_PARAMNOTOPTIONAL
#undef DISP_E_BADINDEX
#undef TYPE_E_LIBNOTREGISTERED
#undef TYPE_E_ELEMENTNOTFOUND
#undef REGDB_E_CLASSNOTREG
#undef REGDB_E_READREGDB
#undef CO_E_CLASSSTRING
#undef CO_E_DLLNOTFOUND
#undef CO_E_ERRORINDLL
#undef SELFREG_E_TYPELIB
#undef SELFREG_E_CLASS
#undef VARIANT_TRUE
#undef VARIANT_FALSE
#undef DISPATCH_METHOD
#undef DISPATCH_PROPERTYGET
#undef DISPATCH_PROPERTYPUT
#undef DISPATCH_PROPERTYPUTREF
#undef DISPID_UNKNOWN
#undef DISPID_PROPERTYPUT
#undef MEMBERID_NIL
#undef IID_NULL
#undef REFIID
#undef REFCLSID

// With the macro undefined the name is an ordinary identifier, so this declares a real constant
// holding the saved value. The saved one is named in full because the expansion happens in the
// global namespace.
#define QUILLO_COM_DEFINE(type, name) inline constexpr type name = quillo::com::system_values::name##_value;
// Declaring them globally keeps system macros and code that mention these names working after the
// #undef block: a macro whose body says E_FAIL now finds the constant.
QUILLO_COM_CONSTANTS(QUILLO_COM_DEFINE)
#undef QUILLO_COM_DEFINE
inline constexpr IID IID_NULL = quillo::com::system_values::IID_NULL_value;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

namespace quillo::com {

using ::HRESULT; using ::ULONG; using ::UINT; using ::DWORD; using ::LCID; using ::DISPID;
using ::VARTYPE; using ::VARIANT_BOOL; using ::OLECHAR; using ::BSTR; using ::SCODE; using ::MEMBERID;
using ::HREFTYPE; using ::GUID; using ::IID; using ::CLSID; using ::VARIANT; using ::VARIANTARG;
using ::DISPPARAMS; using ::EXCEPINFO;
using ::REFIID; using ::REFCLSID; using ::IID_NULL;

// A using-declaration names the same entity rather than a second constant, so com::S_OK and ::S_OK
// are one object, and code with `using namespace quillo::com` can write S_OK without ambiguity.
#define QUILLO_COM_NAME(type, name) using ::name;
// Needs the global constants to be declared already, so it follows the second expansion. The list
// macro itself is dropped at the end of the header.
QUILLO_COM_CONSTANTS(QUILLO_COM_NAME)
#undef QUILLO_COM_NAME

using ::VT_EMPTY; using ::VT_NULL; using ::VT_I2; using ::VT_I4; using ::VT_R4; using ::VT_R8;
using ::VT_BSTR; using ::VT_DISPATCH; using ::VT_ERROR; using ::VT_BOOL; using ::VT_VARIANT; using ::VT_UNKNOWN;
using ::VT_I1; using ::VT_UI1; using ::VT_UI2; using ::VT_UI4; using ::VT_I8; using ::VT_UI8;
using ::VT_INT; using ::VT_UINT; using ::VT_VOID; using ::VT_BYREF; using ::TKIND_ENUM; using ::TKIND_RECORD;
using ::TKIND_MODULE; using ::TKIND_INTERFACE; using ::TKIND_DISPATCH; using ::TKIND_COCLASS; using ::TKIND_ALIAS; using ::TKIND_UNION;
using ::FUNC_VIRTUAL; using ::FUNC_PUREVIRTUAL; using ::FUNC_NONVIRTUAL; using ::FUNC_STATIC; using ::FUNC_DISPATCH; using ::INVOKE_FUNC;
using ::INVOKE_PROPERTYGET; using ::INVOKE_PROPERTYPUT; using ::INVOKE_PROPERTYPUTREF; using ::CC_FASTCALL; using ::CC_CDECL; using ::CC_PASCAL;
using ::CC_MACPASCAL; using ::CC_STDCALL; using ::TYPEFLAG_FHIDDEN; using ::TYPEFLAG_FDISPATCHABLE;

using ::TYPEKIND; using ::FUNCKIND; using ::INVOKEKIND; using ::CALLCONV; using ::TYPEDESC; using ::IDLDESC;
using ::PARAMDESC; using ::PARAMDESCEX; using ::ELEMDESC; using ::TYPEATTR; using ::FUNCDESC; using ::VARDESC;
using ::ARRAYDESC;

// A status code fails when its sign bit is set, so S_FALSE (1) counts as success, as it does in
// the portable version.
constexpr bool succeeded(HRESULT hr) { return hr >= 0; }

}  // namespace quillo::com
#undef QUILLO_COM_CONSTANTS
