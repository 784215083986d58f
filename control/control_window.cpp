// The control's window: its pixels, painted by the display panel on every
// repaint, and optionally shown in a window of its own on the display.
#include "quillo_ctrl.h"

namespace quillo::control {

using platform::drawing::Bitmap;
using platform::drawing::DeviceContext;
using platform::drawing::WindowSurface;

void CQuilloCtrl::resizeWindow(int32_t width, int32_t height) {
  windowPixels_ = width > 0 && height > 0 ? Bitmap::create(width, height) : nullptr;
  windowDc_ = windowPixels_ ? DeviceContext::createForWindow(windowPixels_) : nullptr;
  panel_.resized();
  window_->invalidate(true);
}

void CQuilloCtrl::onPaint(bool) {
  if (!windowDc_) return;
  const int32_t width = windowPixels_->width(), height = windowPixels_->height();
  const platform::drawing::Rect bounds{0, 0, width, height};
  panel_.paint(*windowDc_, bounds, bounds);
  ++paintCount_;
  if (screen_ && screen_->width() == width && screen_->height() == height) {
    screen_->dc().bitBlt({0, 0}, width, height, *windowDc_, {0, 0});
    screen_->present();
  }
  if (painted_) painted_();
}

bool CQuilloCtrl::showOnScreen(bool show) {
  if (!show) {
    if (screen_) window_->apartment().unwatch(screen_->connectionFd());
    screen_.reset();
    return true;
  }
  if (screen_) return true;
  if (!windowPixels_) return false;
  screen_ = WindowSurface::open(windowPixels_->width(), windowPixels_->height(), "Quillo");
  if (!screen_) return false;
  window_->apartment().watch(screen_->connectionFd(), [this] { onScreenEvents(); });
  window_->invalidate(true);
  return true;
}

void CQuilloCtrl::onScreenEvents() {
  bool closed = false;
  for (const auto& event : screen_->pendingEvents()) {
    switch (event.kind) {
      case WindowSurface::EventKind::Exposed: window_->invalidate(true); break;
      case WindowSurface::EventKind::Resized: resizeWindow(event.width, event.height); break;
      case WindowSurface::EventKind::CloseRequested: closed = true; break;
    }
  }
  if (closed) showOnScreen(false);
}

bool CQuilloCtrl::saveSnapshot(const std::string& pngPath) const {
  return windowPixels_ && windowPixels_->writePng(pngPath);
}

}  // namespace quillo::control
