/*
 * Receives the control's events by posing as its dispatch event interface. The constructor finds
 * the connection point and advises it, Invoke counts each known event and passes the id on, and
 * the destructor ends the connection with the cookie Advise gave.
 */
#include "event_sink.h"

#include <stdexcept>

#include "control/guids.h"

namespace quillo::embedding {

using namespace com;

const char* eventName(DISPID id) {
  switch (id) {
    case kEventEndReco: return "EventEndReco";
    case kEventEndPlay: return "EventEndPlay";
    default: return "";
  }
}

EventSink::EventSink(IUnknown* control, std::function<void(DISPID)> onEvent) : onEvent_(std::move(onEvent)) {
  ComPtr<IConnectionPointContainer> container;
  if (!succeeded(queryInterface(control, IID_IConnectionPointContainer, container)))
    throw std::runtime_error("the control has no connection points");
  const HRESULT hr = container->FindConnectionPoint(control::DIID__DQuilloEvents, point_.ReleaseAndGetAddressOf());
  // The test of hr comes first, so point_ is not used when no connection point was found.
  if (!succeeded(hr) || !succeeded(point_->Advise(this, &cookie_)))
    throw std::runtime_error("cannot connect to the control's events");
}

EventSink::~EventSink() {
  if (point_) point_->Unadvise(cookie_);
}

HRESULT EventSink::QueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == control::DIID__DQuilloEvents) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT EventSink::GetTypeInfoCount(UINT* n) {
  *n = 0;
  return S_OK;
}

HRESULT EventSink::Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  if (id == kEventEndReco) ++endReco_;
  else if (id == kEventEndPlay) ++endPlay_;
  // Ids outside the two counted ones reach the callback as well.
  if (onEvent_) onEvent_(id);
  return S_OK;
}

}  // namespace quillo::embedding
