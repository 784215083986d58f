#include "property_page.h"

#include <new>

#include "quillo_object.h"

namespace quillo::control {

using namespace com;

CQuilloPropPage* CQuilloPropPage::create() { return new (std::nothrow) CQuilloPropPage(); }

CQuilloPropPage::CQuilloPropPage() { ++moduleReferences(); }
CQuilloPropPage::~CQuilloPropPage() { --moduleReferences(); }

HRESULT CQuilloPropPage::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (!(riid == IID_IUnknown)) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  *ppv = static_cast<IUnknown*>(this);
  AddRef();
  return S_OK;
}

const platform::PropertyPageContent& CQuilloPropPage::content() {
  static const platform::PropertyPageContent page{
      "General", 250, 62, "MS Sans Serif", 8,
      {{7, 25, 229, 16, "TODO: Place controls to manipulate properties of Quillo Control on this dialog."}}};
  return page;
}

bool showControlProperties() {
  return platform::showPropertyFrame("Quillo Control Properties", {CQuilloPropPage::content()});
}

}  // namespace quillo::control
