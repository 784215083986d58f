// Owning interface pointers, strings and variants, and the shared reference
// count: each reference taken is given back exactly once, and the last one
// deletes the object.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/ref_counted.h"
#include "platform/com/scoped_bstr.h"
#include "platform/com/scoped_variant.h"

namespace quillo::com {
namespace {

// An object of two interfaces that reports its deletion.
class Probe final : public RefCounted<Probe, IDispatch, ISpecifyPropertyPages> {
 public:
  explicit Probe(bool& deleted) : deleted_(deleted) {}
  ULONG count() {
    AddRef();
    return Release();
  }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch) *ppv = static_cast<IDispatch*>(this);
    else if (riid == IID_ISpecifyPropertyPages) *ppv = static_cast<ISpecifyPropertyPages*>(this);
    else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT GetPages(CAUUID*) override { return E_NOTIMPL; }

 private:
  friend RefCounted;
  ~Probe() { deleted_ = true; }
  bool& deleted_;
};

TEST(ComLifetime, ThePointerTakesAndGivesBackOneReference) {
  bool deleted = false;
  Probe* probe = new Probe(deleted);  // one reference, the test's
  {
    ComPtr<IDispatch> held(probe);
    EXPECT_EQ(probe->count(), 2u);
    ComPtr<IDispatch> moved(std::move(held));
    EXPECT_FALSE(held);
    EXPECT_EQ(probe->count(), 2u);
    IDispatch* copy = nullptr;
    ASSERT_EQ(moved.CopyTo(&copy), S_OK);
    EXPECT_EQ(probe->count(), 3u);
    copy->Release();
  }
  EXPECT_EQ(probe->count(), 1u);
  EXPECT_FALSE(deleted);
  ComPtr<IDispatch> last;
  last.Attach(probe);  // adopts the test's reference
  probe->AddRef();
  last.Attach(probe);  // a second reference to the same object: the first goes
  EXPECT_EQ(probe->count(), 1u);
  last.Reset();
  EXPECT_TRUE(deleted);
}

TEST(ComLifetime, AnInterfaceAskedForReplacesTheOneHeld) {
  bool deleted = false;
  ComPtr<IDispatch> object;
  object.Attach(new Probe(deleted));
  ComPtr<ISpecifyPropertyPages> pages;
  ASSERT_EQ(queryInterface(object.Get(), IID_ISpecifyPropertyPages, pages), S_OK);
  ASSERT_EQ(queryInterface(object.Get(), IID_ISpecifyPropertyPages, pages), S_OK);  // the first one goes
  EXPECT_EQ(queryInterface(object.Get(), IID_ITypeInfo, pages), E_NOINTERFACE);
  EXPECT_FALSE(pages);
  EXPECT_EQ(queryInterface(static_cast<IUnknown*>(nullptr), IID_IDispatch, object), E_POINTER);
  object.Reset();
  EXPECT_TRUE(deleted);  // every reference came back through either interface
}

TEST(ComLifetime, ScopedStringsAndVariantsFreeWhatTheyHold) {
  ScopedBstr text("tea");
  EXPECT_EQ(text.utf8(), "tea");
  *text.ReleaseAndGetAddressOf() = bstrFromUtf8("milk");  // the old string freed first
  EXPECT_EQ(text.utf8(), "milk");
  BSTR handed = text.Detach();
  EXPECT_EQ(text.Get(), nullptr);
  EXPECT_EQ(text.utf8(), "");
  SysFreeString(handed);

  bool deleted = false;
  VARIANT v{};
  v.vt = VT_DISPATCH;
  v.pdispVal = new Probe(deleted);
  {
    ScopedVariant owned(v);
    ScopedVariant moved(std::move(owned));
    EXPECT_EQ(owned->vt, VT_EMPTY);
    EXPECT_EQ(moved->vt, VT_DISPATCH);
  }
  EXPECT_TRUE(deleted);

  ScopedVariant value;
  VARIANT* out = value.ReleaseAndGetAddressOf();
  out->vt = VT_BSTR;
  out->bstrVal = bstrFromUtf8("cup");
  const VARIANT detached = value.Detach();
  EXPECT_EQ(value->vt, VT_EMPTY);
  EXPECT_EQ(utf8FromBstr(detached.bstrVal), "cup");
  SysFreeString(detached.bstrVal);
}

}  // namespace
}  // namespace quillo::com
