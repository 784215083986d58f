// One page's control, on the host's thread: created by program identifier,
// called by method name, its events and painted window sent to the page.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/quillo_view.h"
#include "hosts/embedding/control_creation.h"
#include "hosts/embedding/dispatch_client.h"
#include "hosts/embedding/event_sink.h"
#include "platform/com/com_ptr.h"

namespace quillo::web {

// The window's size on the page's canvas.
inline constexpr int32_t kPanelWidth = 400;
inline constexpr int32_t kPanelHeight = 200;
// Frames go out at most this often, however often the control repaints.
inline constexpr std::chrono::milliseconds kFrameInterval{34};

// Where a page's messages go; called on the host's thread.
struct PageOutlet {
  std::function<void(std::string)> text;
  std::function<void(std::vector<uint8_t>)> frame;
};

class PageControl {
 public:
  using Clock = std::chrono::steady_clock;

  // Throws with the reason when the control cannot be created.
  PageControl(embedding::ControlFactory& factory, PageOutlet outlet);
  PageControl(const PageControl&) = delete;
  PageControl& operator=(const PageControl&) = delete;

  // The answer to one message from the page.
  std::string answer(std::string_view message);
  // Sends the window when it was painted since the last frame and the
  // frame interval has passed; returns whether a newer paint still waits.
  bool sendFrameIfDue(Clock::time_point now);

  const embedding::ControlHandle& handle() const { return *handle_; }

 private:
  PageOutlet outlet_;
  std::unique_ptr<embedding::ControlHandle> handle_;
  std::unique_ptr<embedding::DispatchClient> client_;
  com::ComPtr<control::IQuilloView> view_;
  std::unique_ptr<embedding::EventSink> events_;  // disconnected first
  uint32_t sentPaint_ = 0;
  Clock::time_point sentAt_{};
  std::vector<uint8_t> png_;
};

}  // namespace quillo::web
