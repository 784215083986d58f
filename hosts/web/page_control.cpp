#include "page_control.h"

#include <stdexcept>

#include "protocol.h"

namespace quillo::web {

using namespace com;

PageControl::PageControl(embedding::ControlFactory& factory, PageOutlet outlet)
    : outlet_(std::move(outlet)), handle_(factory.create()) {
  client_ = std::make_unique<embedding::DispatchClient>(handle_->get());
  events_ = std::make_unique<embedding::EventSink>(handle_->get(), [this](DISPID id) {
    const char* name = embedding::eventName(id);
    if (*name) outlet_.text(eventMessage(name));
  });
  if (!succeeded(queryInterface(handle_->get(), control::IID_IQuilloView, view_)))
    throw std::runtime_error("the control has no view");
  view_->SetExtent(kPanelWidth, kPanelHeight);
}

std::string PageControl::answer(std::string_view message) {
  auto parsed = parseCall(message);
  if (auto* refusal = std::get_if<std::string>(&parsed)) return std::move(*refusal);
  const Call& call = std::get<Call>(parsed);
  try {
    return resultAnswer(call.id, client_->invoke(call.method, call.args).Get());
  } catch (const embedding::DispatchError& e) {
    return errorAnswer(call.id, embedding::hresultName(e.hr));
  }
}

bool PageControl::sendFrameIfDue(Clock::time_point now) {
  uint32_t painted = 0;
  if (view_->GetPaintCount(&painted) != S_OK || painted == sentPaint_) return false;
  if (now - sentAt_ < kFrameInterval) return true;
  int32_t size = 0;
  HRESULT hr = view_->GetSnapshotPng(png_.data(), static_cast<int32_t>(png_.size()), &size);
  if (hr == S_FALSE) {
    png_.resize(static_cast<size_t>(size));
    hr = view_->GetSnapshotPng(png_.data(), size, &size);
  }
  sentPaint_ = painted;
  sentAt_ = now;
  if (hr == S_OK) outlet_.frame(std::vector<uint8_t>(png_.begin(), png_.begin() + size));
  return false;
}

}  // namespace quillo::web
