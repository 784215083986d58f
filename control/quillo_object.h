// The control as a COM object: its dispatch interface, and the connection
// point through which hosts receive its events.
#pragma once

#include <atomic>
#include <map>
#include <memory>

#include "platform/com/com_interfaces.h"
#include "platform/com/com_ptr.h"
#include "platform/com/ref_counted.h"
#include "quillo_ctrl.h"
#include "quillo_view.h"

namespace quillo::control {

class QuilloObject final : public com::RefCounted<QuilloObject, com::IDispatch, com::IConnectionPointContainer,
                                                  com::ISpecifyPropertyPages>,
                           private EventSink {
 public:
  // Creates the object with one reference; null when it cannot be built.
  static QuilloObject* create();

  // IUnknown
  com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override;
  // IDispatch
  com::HRESULT GetTypeInfoCount(com::UINT* pctinfo) override;
  com::HRESULT GetTypeInfo(com::UINT iTInfo, com::LCID lcid, com::ITypeInfo** ppTInfo) override;
  com::HRESULT GetIDsOfNames(com::REFIID riid, com::OLECHAR** names, com::UINT cNames, com::LCID lcid,
                             com::DISPID* dispids) override;
  com::HRESULT Invoke(com::DISPID dispid, com::REFIID riid, com::LCID lcid, uint16_t flags, com::DISPPARAMS* params,
                      com::VARIANT* result, com::EXCEPINFO* excepinfo, com::UINT* argErr) override;
  // IConnectionPointContainer
  com::HRESULT EnumConnectionPoints(com::IEnumConnectionPoints** ppEnum) override;
  com::HRESULT FindConnectionPoint(com::REFIID riid, com::IConnectionPoint** ppCP) override;
  // ISpecifyPropertyPages: the one page, CQuilloPropPage.
  com::HRESULT GetPages(com::CAUUID* pPages) override;

  CQuilloCtrl& control() { return *control_; }

 private:
  // The event connection point, a part of this object sharing its count.
  class EventPoint final : public com::IConnectionPoint {
   public:
    explicit EventPoint(QuilloObject& owner) : owner_(owner) {}
    com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override;
    com::ULONG AddRef() override { return owner_.AddRef(); }
    com::ULONG Release() override { return owner_.Release(); }
    com::HRESULT GetConnectionInterface(com::IID* piid) override;
    com::HRESULT GetConnectionPointContainer(com::IConnectionPointContainer** ppCPC) override;
    com::HRESULT Advise(com::IUnknown* sink, com::DWORD* cookie) override;
    com::HRESULT Unadvise(com::DWORD cookie) override;
    com::HRESULT EnumConnections(com::IEnumConnections** ppEnum) override;

   private:
    QuilloObject& owner_;
  };

  // The view for the container, a part of this object sharing its count.
  class View final : public IQuilloView {
   public:
    explicit View(QuilloObject& owner) : owner_(owner) {}
    com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override { return owner_.QueryInterface(riid, ppv); }
    com::ULONG AddRef() override { return owner_.AddRef(); }
    com::ULONG Release() override { return owner_.Release(); }
    com::HRESULT SetExtent(int32_t width, int32_t height) override;
    com::HRESULT ShowOnScreen(int32_t show) override;
    com::HRESULT SaveSnapshot(com::BSTR pngPath) override;
    com::HRESULT GetPaintCount(uint32_t* count) override;
    com::HRESULT GetSnapshotPng(uint8_t* bytes, int32_t capacity, int32_t* size) override;
    com::HRESULT GetMeter(float* level, float* progress) override;
    com::HRESULT GetWordSpan(int32_t word, int32_t* firstFrame, int32_t* lastFrame) override;
    com::HRESULT GetPitchContour(int32_t* values, int32_t capacity, int32_t* count) override;
    com::HRESULT ShowProperties() override;
    com::HRESULT GetRecordingFault(com::BSTR* cause) override;
    com::HRESULT GetReferenceFault(com::BSTR* cause) override;

   private:
    QuilloObject& owner_;
  };

  friend RefCounted;
  QuilloObject();
  ~QuilloObject();
  void fireEvent(int32_t dispid) override;

  EventPoint eventPoint_{*this};
  View view_{*this};
  std::map<uint32_t, com::ComPtr<com::IDispatch>> sinks_;
  uint32_t nextCookie_ = 1;
  std::unique_ptr<CQuilloCtrl> control_;
  com::ComPtr<com::ITypeInfo> typeInfo_;  // _DQuillo's, once a host asked for it
};

// Objects and server locks alive in this module, for DllCanUnloadNow.
std::atomic<long>& moduleReferences();

}  // namespace quillo::control
