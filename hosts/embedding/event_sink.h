// A host's sink for the control's events, connected through its connection
// point. Events arrive on the host's thread.
#pragma once

#include <atomic>
#include <functional>

#include "platform/com/com_interfaces.h"
#include "platform/com/com_ptr.h"

namespace quillo::embedding {

inline constexpr com::DISPID kEventEndReco = 1;
inline constexpr com::DISPID kEventEndPlay = 2;

// "EventEndReco", "EventEndPlay"; empty for an id the control does not raise.
const char* eventName(com::DISPID id);

class EventSink final : public com::IDispatch {
 public:
  // Advises `control`'s event connection point; throws when it cannot.
  // `onEvent`, when given, is told of every event after it is counted.
  explicit EventSink(com::IUnknown* control, std::function<void(com::DISPID)> onEvent = {});
  ~EventSink();

  int endReco() const { return endReco_; }
  int endPlay() const { return endPlay_; }

  com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override;
  com::ULONG AddRef() override { return ++refs_; }
  com::ULONG Release() override { return --refs_; }  // owned by the host, not by its count
  com::HRESULT GetTypeInfoCount(com::UINT* n) override;
  com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo**) override { return com::E_NOTIMPL; }
  com::HRESULT GetIDsOfNames(com::REFIID, com::OLECHAR**, com::UINT, com::LCID, com::DISPID*) override {
    return com::E_NOTIMPL;
  }
  com::HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, uint16_t, com::DISPPARAMS*, com::VARIANT*,
                      com::EXCEPINFO*, com::UINT*) override;

 private:
  std::atomic<com::ULONG> refs_{1};
  com::ComPtr<com::IConnectionPoint> point_;
  com::DWORD cookie_ = 0;
  int endReco_ = 0;
  int endPlay_ = 0;
  std::function<void(com::DISPID)> onEvent_;
};

}  // namespace quillo::embedding
