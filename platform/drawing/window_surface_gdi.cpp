// Windows has no top-level window of the drawing layer's own yet: a control
// shows itself inside its container's window. open() answers null, as where
// there is no display, and hosts render into bitmaps.
#include "window_surface.h"

namespace quillo::platform::drawing {

struct WindowSurface::Impl {};

std::unique_ptr<WindowSurface> WindowSurface::open(int32_t, int32_t, const std::string&) { return nullptr; }

WindowSurface::~WindowSurface() = default;

void WindowSurface::present() {}

int WindowSurface::connectionFd() const { return -1; }

std::vector<WindowSurface::Event> WindowSurface::pendingEvents() { return {}; }

unsigned long WindowSurface::windowId() const { return 0; }

}  // namespace quillo::platform::drawing
