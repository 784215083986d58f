#include "type_info.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "dispatch.h"
#include "guids.h"
#include "platform/com/bstr.h"
#include "platform/com/ref_counted.h"
#include "platform/registry/type_library.h"
#include "quillo_object.h"
#include "quillo_type_library.h"

namespace quillo::control {

using namespace com;
using platform::TypeLibraryInterface;
using platform::TypeLibraryMethod;

namespace {

VARTYPE variantType(std::string_view type) {
  static constexpr std::pair<std::string_view, VARTYPE> kTypes[] = {
      {"void", VT_VOID},    {"long", VT_I4},  {"short", VT_I2},  {"float", VT_R4},
      {"double", VT_R8},    {"BOOL", VT_BOOL}, {"BSTR", VT_BSTR}};
  for (const auto& [name, vt] : kTypes)
    if (name == type) return vt;
  return VT_EMPTY;  // the type library reader accepts no other names
}

ELEMDESC elementOf(std::string_view type) {
  ELEMDESC element{};
  element.tdesc.vt = variantType(type);
  return element;
}

// Only the base interface's entries are in the vtable of a dispatch interface.
constexpr uint16_t kDispatchVtableSize = 7 * sizeof(void*);

class DispatchTypeInfo final : public RefCounted<DispatchTypeInfo, ITypeInfo> {
 public:
  DispatchTypeInfo(TypeLibraryInterface description, uint16_t major, uint16_t minor)
      : description_(std::move(description)), major_(major), minor_(minor) {
    ++moduleReferences();
  }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (!(riid == IID_IUnknown || riid == IID_ITypeInfo)) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = static_cast<ITypeInfo*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) override {
    if (!ppTypeAttr) return E_INVALIDARG;
    *ppTypeAttr = new (std::nothrow) TYPEATTR{};
    if (!*ppTypeAttr) return E_OUTOFMEMORY;
    TYPEATTR& a = **ppTypeAttr;
    a.guid = description_.iid;
    a.lcid = kTypeLibraryLocale;
    a.memidConstructor = MEMBERID_NIL;
    a.memidDestructor = MEMBERID_NIL;
    a.cbSizeInstance = sizeof(void*);
    a.typekind = TKIND_DISPATCH;
    a.cFuncs = static_cast<uint16_t>(description_.methods.size());
    a.cImplTypes = 1;  // IDispatch
    a.cbSizeVft = kDispatchVtableSize;
    a.cbAlignment = alignof(void*);
    a.wTypeFlags = TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE;
    a.wMajorVerNum = major_;
    a.wMinorVerNum = minor_;
    a.tdescAlias.vt = VT_EMPTY;
    return S_OK;
  }

  HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) override {
    if (!ppFuncDesc) return E_INVALIDARG;
    *ppFuncDesc = nullptr;
    if (index >= description_.methods.size()) return TYPE_E_ELEMENTNOTFOUND;
    const TypeLibraryMethod& m = description_.methods[index];
    std::unique_ptr<FUNCDESC> desc(new (std::nothrow) FUNCDESC{});
    std::unique_ptr<ELEMDESC[]> params;
    if (!m.params.empty()) params.reset(new (std::nothrow) ELEMDESC[m.params.size()]);
    if (!desc || (!m.params.empty() && !params)) return E_OUTOFMEMORY;
    for (size_t i = 0; i < m.params.size(); ++i) params[i] = elementOf(m.params[i].type);
    desc->memid = m.dispid;
    desc->lprgelemdescParam = params.release();
    desc->funckind = FUNC_DISPATCH;
    desc->invkind = INVOKE_FUNC;
    desc->callconv = CC_STDCALL;
    desc->cParams = static_cast<int16_t>(m.params.size());
    desc->elemdescFunc = elementOf(m.result);
    *ppFuncDesc = desc.release();
    return S_OK;
  }

  HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) override {
    if (!rgBstrNames || !pcNames) return E_INVALIDARG;
    *pcNames = 0;
    const TypeLibraryMethod* m = find(memid);
    if (!m) return TYPE_E_ELEMENTNOTFOUND;
    const UINT count = std::min<UINT>(cMaxNames, static_cast<UINT>(m->params.size() + 1));
    for (UINT i = 0; i < count; ++i) rgBstrNames[i] = bstrFromUtf8(i == 0 ? m->name : m->params[i - 1].name);
    *pcNames = count;
    return S_OK;
  }

  // The library is generated from the method table, so the control's own
  // name lookup answers for it.
  HRESULT GetIDsOfNames(OLECHAR** rgszNames, UINT cNames, MEMBERID* pMemId) override {
    return getIDsOfNames(rgszNames, cNames, pMemId);
  }

  HRESULT Invoke(void* pvInstance, MEMBERID memid, uint16_t wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                 EXCEPINFO* pExcepInfo, UINT* puArgErr) override {
    if (!pvInstance) return E_INVALIDARG;
    if (!find(memid)) return DISP_E_MEMBERNOTFOUND;
    return static_cast<IDispatch*>(pvInstance)->Invoke(memid, IID_NULL, kTypeLibraryLocale, wFlags, pDispParams,
                                                         pVarResult, pExcepInfo, puArgErr);
  }

  // The interface's or a method's name; the library carries no help text.
  HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                           BSTR* pBstrHelpFile) override {
    if (pBstrName) *pBstrName = nullptr;
    if (pBstrDocString) *pBstrDocString = nullptr;
    if (pdwHelpContext) *pdwHelpContext = 0;
    if (pBstrHelpFile) *pBstrHelpFile = nullptr;
    const TypeLibraryMethod* m = memid == MEMBERID_NIL ? nullptr : find(memid);
    if (memid != MEMBERID_NIL && !m) return TYPE_E_ELEMENTNOTFOUND;
    if (pBstrName) *pBstrName = bstrFromUtf8(m ? m->name : description_.name);
    return S_OK;
  }

  void ReleaseTypeAttr(TYPEATTR* pTypeAttr) override { delete pTypeAttr; }
  void ReleaseFuncDesc(FUNCDESC* pFuncDesc) override {
    if (!pFuncDesc) return;
    delete[] pFuncDesc->lprgelemdescParam;
    delete pFuncDesc;
  }
  void ReleaseVarDesc(VARDESC*) override {}  // a dispatch interface of methods hands out none

  // Not offered: binding, variables, the base interface, entry points and the containing library.
  HRESULT GetTypeComp(ITypeComp** ppTComp) override { return notImplemented(ppTComp); }
  HRESULT GetVarDesc(UINT, VARDESC** ppVarDesc) override { return notImplemented(ppVarDesc); }
  HRESULT GetRefTypeOfImplType(UINT, HREFTYPE* pRefType) override { return notImplemented(pRefType); }
  HRESULT GetImplTypeFlags(UINT, int32_t* pImplTypeFlags) override { return notImplemented(pImplTypeFlags); }
  HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR* pBstrDllName, BSTR* pBstrName, uint16_t* pwOrdinal) override {
    notImplemented(pBstrDllName);
    notImplemented(pBstrName);
    return notImplemented(pwOrdinal);
  }
  HRESULT GetRefTypeInfo(HREFTYPE, ITypeInfo** ppTInfo) override { return notImplemented(ppTInfo); }
  HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void** ppv) override { return notImplemented(ppv); }
  HRESULT CreateInstance(IUnknown*, REFIID, void** ppvObj) override { return notImplemented(ppvObj); }
  HRESULT GetMops(MEMBERID, BSTR* pBstrMops) override { return notImplemented(pBstrMops); }
  HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) override {
    notImplemented(pIndex);
    return notImplemented(ppTLib);
  }

 private:
  friend RefCounted;
  ~DispatchTypeInfo() { --moduleReferences(); }

  template <typename T>
  static HRESULT notImplemented(T* out) {
    if (out) *out = T{};
    return E_NOTIMPL;
  }

  const TypeLibraryMethod* find(MEMBERID memid) const {
    auto it = std::find_if(description_.methods.begin(), description_.methods.end(),
                           [&](const TypeLibraryMethod& m) { return m.dispid == memid; });
    return it == description_.methods.end() ? nullptr : &*it;
  }

  const TypeLibraryInterface description_;
  const uint16_t major_;
  const uint16_t minor_;
};

}  // namespace

HRESULT loadDispatchTypeInfo(platform::ComponentRegistry& registry, ITypeInfo** ppTInfo) {
  *ppTInfo = nullptr;
  try {
    platform::RegistryKey root;
    if (registry.read(root) != platform::RegistryStatus::Ok) return TYPE_E_LIBNOTREGISTERED;
    auto library = platform::loadRegisteredTypeLibrary(root, LIBID_QUILLOLib, kTypeLibraryMajor, kTypeLibraryMinor);
    if (!library) return TYPE_E_LIBNOTREGISTERED;
    auto it = std::find_if(library->interfaces.begin(), library->interfaces.end(),
                           [](const TypeLibraryInterface& i) { return i.iid == DIID__DQuillo; });
    if (it == library->interfaces.end()) return TYPE_E_ELEMENTNOTFOUND;
    *ppTInfo = new DispatchTypeInfo(std::move(*it), library->major, library->minor);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace quillo::control
