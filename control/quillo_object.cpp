#include "quillo_object.h"

#include <algorithm>
#include <new>
#include <vector>

#include "dispatch.h"
#include "property_page.h"
#include "platform/com/bstr.h"
#include "guids.h"
#include "type_info.h"

namespace quillo::control {

using namespace com;

std::atomic<long>& moduleReferences() {
  static std::atomic<long> count{0};
  return count;
}

QuilloObject* QuilloObject::create() {
  try {
    return new QuilloObject();
  } catch (...) {
    return nullptr;
  }
}

QuilloObject::QuilloObject() : control_(std::make_unique<CQuilloCtrl>(static_cast<EventSink&>(*this))) {
  ++moduleReferences();
}

QuilloObject::~QuilloObject() {
  control_.reset();
  sinks_.clear();
  typeInfo_.Reset();
  --moduleReferences();
}

HRESULT QuilloObject::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID__DQuillo) {
    *ppv = static_cast<IDispatch*>(this);
  } else if (riid == IID_IConnectionPointContainer) {
    *ppv = static_cast<IConnectionPointContainer*>(this);
  } else if (riid == IID_ISpecifyPropertyPages) {
    *ppv = static_cast<ISpecifyPropertyPages*>(this);
  } else if (riid == IID_IQuilloView) {
    *ppv = static_cast<IQuilloView*>(&view_);
  } else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT QuilloObject::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_POINTER;
  *pctinfo = 1;
  return S_OK;
}

// The library is registered for the neutral locale, so the one description
// serves every requested locale. It is loaded on first request and kept.
HRESULT QuilloObject::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) {
  if (!ppTInfo) return E_POINTER;
  *ppTInfo = nullptr;
  if (iTInfo != 0) return DISP_E_BADINDEX;
  if (!typeInfo_) {
    const auto registry = platform::makeComponentRegistry();
    if (const HRESULT hr = loadDispatchTypeInfo(*registry, typeInfo_.ReleaseAndGetAddressOf()); !succeeded(hr))
      return hr;
  }
  return typeInfo_.CopyTo(ppTInfo);
}

HRESULT QuilloObject::GetIDsOfNames(REFIID riid, OLECHAR** names, UINT cNames, LCID, DISPID* dispids) {
  if (!(riid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  return getIDsOfNames(names, cNames, dispids);
}

HRESULT QuilloObject::Invoke(DISPID dispid, REFIID riid, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO*, UINT* argErr) {
  if (!(riid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  const ComPtr<IDispatch> self(this);  // a handler run inside the call may release the host's reference
  return invokeMethod(*control_, dispid, flags, params, result, argErr);
}

HRESULT QuilloObject::GetPages(CAUUID* pPages) {
  if (!pPages) return E_POINTER;
  pPages->cElems = 0;
  pPages->pElems = static_cast<GUID*>(taskAlloc(sizeof(GUID)));
  if (!pPages->pElems) return E_OUTOFMEMORY;
  pPages->pElems[0] = CLSID_QuilloPropPage;
  pPages->cElems = 1;
  return S_OK;
}

HRESULT QuilloObject::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

HRESULT QuilloObject::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  if (!(riid == DIID__DQuilloEvents)) {
    *ppCP = nullptr;
    return CONNECT_E_NOCONNECTION;
  }
  *ppCP = &eventPoint_;
  AddRef();
  return S_OK;
}

void QuilloObject::fireEvent(int32_t dispid) {
  // Sinks may advise, unadvise or release the control from their handlers.
  const ComPtr<IDispatch> self(this);
  std::vector<ComPtr<IDispatch>> sinks;
  for (auto& [cookie, sink] : sinks_) sinks.emplace_back(sink.Get());
  DISPPARAMS none{};
  for (auto& sink : sinks) {
    sink->Invoke(dispid, IID_NULL, 0x409, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    sink.Reset();
  }
}

HRESULT QuilloObject::EventPoint::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
    *ppv = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT QuilloObject::EventPoint::GetConnectionInterface(IID* piid) {
  if (!piid) return E_POINTER;
  *piid = DIID__DQuilloEvents;
  return S_OK;
}

HRESULT QuilloObject::EventPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
  if (!ppCPC) return E_POINTER;
  *ppCPC = &owner_;
  owner_.AddRef();
  return S_OK;
}

HRESULT QuilloObject::EventPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  ComPtr<IDispatch> dispatch;
  if (!succeeded(queryInterface(sink, DIID__DQuilloEvents, dispatch)) &&
      !succeeded(queryInterface(sink, IID_IDispatch, dispatch)))
    return CONNECT_E_CANNOTCONNECT;
  *cookie = owner_.nextCookie_++;
  owner_.sinks_[*cookie] = std::move(dispatch);
  return S_OK;
}

HRESULT QuilloObject::EventPoint::Unadvise(DWORD cookie) {
  auto it = owner_.sinks_.find(cookie);
  if (it == owner_.sinks_.end()) return CONNECT_E_NOCONNECTION;
  const ComPtr<IDispatch> sink = std::move(it->second);  // released once the table no longer holds it
  owner_.sinks_.erase(it);
  return S_OK;
}

HRESULT QuilloObject::EventPoint::EnumConnections(IEnumConnections** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

HRESULT QuilloObject::View::SetExtent(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return E_INVALIDARG;
  owner_.control_->resizeWindow(width, height);
  return S_OK;
}

HRESULT QuilloObject::View::ShowOnScreen(int32_t show) {
  return owner_.control_->showOnScreen(show != 0) ? S_OK : S_FALSE;
}

HRESULT QuilloObject::View::SaveSnapshot(BSTR pngPath) {
  return owner_.control_->saveSnapshot(textFromBstr(pngPath)) ? S_OK : E_FAIL;
}

HRESULT QuilloObject::View::GetPaintCount(uint32_t* count) {
  if (!count) return E_POINTER;
  *count = static_cast<uint32_t>(owner_.control_->paintCount());
  return S_OK;
}

HRESULT QuilloObject::View::GetSnapshotPng(uint8_t* bytes, int32_t capacity, int32_t* size) {
  if (!size || (capacity > 0 && !bytes)) return E_POINTER;
  const auto pixels = owner_.control_->windowPixels();
  if (!pixels) return E_FAIL;
  const std::vector<uint8_t> png = pixels->encodePng();
  if (png.empty()) return E_FAIL;
  *size = static_cast<int32_t>(png.size());
  if (capacity < *size) return S_FALSE;
  std::copy(png.begin(), png.end(), bytes);
  return S_OK;
}

HRESULT QuilloObject::View::GetMeter(float* level, float* progress) {
  if (!level || !progress) return E_POINTER;
  CQuilloCtrl& c = *owner_.control_;
  audio::TakeGuard guard(c.take().lock());
  *level = c.sampleStore().level();
  *progress = c.sampleStore().progress();
  return S_OK;
}

HRESULT QuilloObject::View::GetWordSpan(int32_t word, int32_t* firstFrame, int32_t* lastFrame) {
  if (!firstFrame || !lastFrame) return E_POINTER;
  const auto& scorer = owner_.control_->scorer();
  if (word < 0 || word >= scorer.ASRGetWordCount()) return E_INVALIDARG;
  *firstFrame = scorer.wordFirstFrame(word);
  *lastFrame = scorer.wordLastFrame(word);
  return S_OK;
}

HRESULT QuilloObject::View::GetPitchContour(int32_t* values, int32_t capacity, int32_t* count) {
  if (!count || (capacity > 0 && !values)) return E_POINTER;
  const auto& contour = owner_.control_->scorer().pitchContour();
  *count = static_cast<int32_t>(contour.size());
  std::copy_n(contour.begin(), std::min<size_t>(contour.size(), static_cast<size_t>(std::max(capacity, 0))), values);
  return S_OK;
}

HRESULT QuilloObject::View::ShowProperties() { return showControlProperties() ? S_OK : S_FALSE; }

namespace {

HRESULT faultText(const std::string& text, BSTR* cause) {
  if (!cause) return E_POINTER;
  *cause = com::bstrFromText(text);
  return text.empty() ? S_FALSE : S_OK;
}

}  // namespace

HRESULT QuilloObject::View::GetRecordingFault(BSTR* cause) {
  return faultText(cause ? owner_.control_->recordingFault() : "", cause);
}

HRESULT QuilloObject::View::GetReferenceFault(BSTR* cause) {
  return faultText(cause ? owner_.control_->referenceFault() : "", cause);
}

}  // namespace quillo::control
