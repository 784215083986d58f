// The structures a type information object hands out (systems other than
// Windows), with the Windows x64 layouts, so that a client reading them through the Windows declarations
// finds every field where it expects it.
#pragma once

#include "com_types_portable.h"

namespace quillo::com {

using MEMBERID = DISPID;
using HREFTYPE = uint32_t;
using SCODE = int32_t;

// Stands for the type itself rather than a member, for example when asking ITypeInfo for
// documentation.
constexpr MEMBERID MEMBERID_NIL = DISPID_UNKNOWN;

constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000B);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = static_cast<HRESULT>(0x8002801D);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = static_cast<HRESULT>(0x8002802B);

// The fixed 32-bit base keeps the enum at four bytes, as the offsets asserted for TYPEATTR
// require; the enums below do the same for FUNCDESC.
enum TYPEKIND : int32_t {
  TKIND_ENUM = 0,
  TKIND_RECORD = 1,
  TKIND_MODULE = 2,
  TKIND_INTERFACE = 3,
  TKIND_DISPATCH = 4,
  TKIND_COCLASS = 5,
  TKIND_ALIAS = 6,
  TKIND_UNION = 7,
};

enum FUNCKIND : int32_t {
  FUNC_VIRTUAL = 0,
  FUNC_PUREVIRTUAL = 1,
  FUNC_NONVIRTUAL = 2,
  FUNC_STATIC = 3,
  FUNC_DISPATCH = 4,
};

// The same bits as the DISPATCH_ flags, so a function's kind can be tested directly against the
// flags of an Invoke call.
enum INVOKEKIND : int32_t {
  INVOKE_FUNC = 1,
  INVOKE_PROPERTYGET = 2,
  INVOKE_PROPERTYPUT = 4,
  INVOKE_PROPERTYPUTREF = 8,
};

enum CALLCONV : int32_t {
  CC_FASTCALL = 0,
  CC_CDECL = 1,
  CC_PASCAL = 2,
  CC_MACPASCAL = 3,
  CC_STDCALL = 4,
};

// Type flags (TYPEATTR::wTypeFlags).
constexpr uint16_t TYPEFLAG_FHIDDEN = 0x10;
constexpr uint16_t TYPEFLAG_FDISPATCHABLE = 0x1000;

// Declared only: the descriptions below hold pointers to them, or, for VARDESC, the interfaces do.
struct ARRAYDESC;
struct PARAMDESCEX;
struct VARDESC;

// `vt` selects the union member: a pointer type uses lptdesc, an array lpadesc and a user-defined
// type hreftype.
struct TYPEDESC {
  union {
    TYPEDESC* lptdesc;
    ARRAYDESC* lpadesc;
    HREFTYPE hreftype;
  };
  VARTYPE vt;
};
// Eight bytes of union, two of `vt` and six of tail padding.
static_assert(sizeof(TYPEDESC) == 16 && offsetof(TYPEDESC, vt) == 8);

struct IDLDESC {
  uintptr_t dwReserved;
  uint16_t wIDLFlags;
};
static_assert(sizeof(IDLDESC) == 16 && offsetof(IDLDESC, wIDLFlags) == 8);

struct PARAMDESC {
  PARAMDESCEX* pparamdescex;
  uint16_t wParamFlags;
};
static_assert(sizeof(PARAMDESC) == 16 && offsetof(PARAMDESC, wParamFlags) == 8);

// Both union members are 16 bytes with the flags at offset 8, so either view overlays the other.
struct ELEMDESC {
  TYPEDESC tdesc;
  union {
    IDLDESC idldesc;
    PARAMDESC paramdesc;
  };
};
static_assert(sizeof(ELEMDESC) == 32 && offsetof(ELEMDESC, idldesc) == 16);

// The fields pack without gaps up to idldescType, so inserting, reordering or resizing one shifts
// what a client reads. The asserts below pin the offsets at which groups start.
struct TYPEATTR {
  GUID guid;
  LCID lcid;
  uint32_t dwReserved;
  MEMBERID memidConstructor;
  MEMBERID memidDestructor;
  OLECHAR* lpstrSchema;
  ULONG cbSizeInstance;
  TYPEKIND typekind;
  uint16_t cFuncs;
  uint16_t cVars;
  uint16_t cImplTypes;
  uint16_t cbSizeVft;
  uint16_t cbAlignment;
  uint16_t wTypeFlags;
  uint16_t wMajorVerNum;
  uint16_t wMinorVerNum;
  TYPEDESC tdescAlias;
  IDLDESC idldescType;
};
static_assert(sizeof(TYPEATTR) == 96);
static_assert(offsetof(TYPEATTR, lcid) == 16 && offsetof(TYPEATTR, lpstrSchema) == 32 &&
              offsetof(TYPEATTR, typekind) == 44 && offsetof(TYPEATTR, cFuncs) == 48 &&
              offsetof(TYPEATTR, cbSizeVft) == 54 && offsetof(TYPEATTR, wMajorVerNum) == 60 &&
              offsetof(TYPEATTR, tdescAlias) == 64 && offsetof(TYPEATTR, idldescType) == 80);

// Padding follows memid (4 bytes, before a pointer), cScodes (4 bytes, before elemdescFunc) and
// wFuncFlags (6 bytes, at the end), giving 88.
struct FUNCDESC {
  MEMBERID memid;
  SCODE* lprgscode;
  // An array of cParams elements; the return type is in elemdescFunc instead.
  ELEMDESC* lprgelemdescParam;
  FUNCKIND funckind;
  INVOKEKIND invkind;
  CALLCONV callconv;
  int16_t cParams;
  int16_t cParamsOpt;
  // A byte offset into the vtable, not a slot number: with 8-byte pointers, slot 7 is 56.
  int16_t oVft;
  int16_t cScodes;
  ELEMDESC elemdescFunc;
  uint16_t wFuncFlags;
};
static_assert(sizeof(FUNCDESC) == 88);
static_assert(offsetof(FUNCDESC, lprgscode) == 8 && offsetof(FUNCDESC, lprgelemdescParam) == 16 &&
              offsetof(FUNCDESC, funckind) == 24 && offsetof(FUNCDESC, callconv) == 32 &&
              offsetof(FUNCDESC, cParams) == 36 && offsetof(FUNCDESC, elemdescFunc) == 48 &&
              offsetof(FUNCDESC, wFuncFlags) == 80);

}  // namespace quillo::com
