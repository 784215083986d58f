/*
 * Shows a bitmap in an X11 window. Painters draw into the backing bitmap through the device
 * context, present() copies the whole bitmap to the window, and pendingEvents() turns X events
 * into the host's events. The X resources live in Impl for the window's lifetime, while backing_
 * and dc_ are replaced as a pair when the size changes. The host must call present() itself after
 * an exposure or a resize, as event handling draws nothing.
 */
#include "window_surface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

#include "cairo_objects.h"

namespace quillo::platform::drawing {

struct WindowSurface::Impl {
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  Atom deleteWindow = 0;
  // Frees the resources before closing the connection they belong to. The checks let open() return
  // early with a partly filled Impl.
  ~Impl() {
    if (gc != nullptr) XFreeGC(display, gc);
    if (window != 0) XDestroyWindow(display, window);
    if (display != nullptr) XCloseDisplay(display);
  }
};

std::unique_ptr<WindowSurface> WindowSurface::open(int32_t width, int32_t height,
                                                   const std::string& title) {
  auto backing = Bitmap::create(width, height);
  if (!backing || width == 0 || height == 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->display = XOpenDisplay(nullptr);
  if (impl->display == nullptr) return nullptr;
  const int screen = DefaultScreen(impl->display);
  XVisualInfo info;
  // XCreateSimpleWindow inherits the root's visual, so the match must be the default one. The
  // masks must equal the bitmap's 0x00RRGGBB layout, because present() sends its pixels without
  // rearranging the colours.
  if (!XMatchVisualInfo(impl->display, screen, 24, TrueColor, &info) ||
      info.visual != DefaultVisual(impl->display, screen) || info.red_mask != 0xFF0000 ||
      info.green_mask != 0x00FF00 || info.blue_mask != 0x0000FF)
    return nullptr;
  impl->visual = info.visual;
  impl->window = XCreateSimpleWindow(impl->display, RootWindow(impl->display, screen), 0, 0,
                                     static_cast<unsigned>(width), static_cast<unsigned>(height),
                                     0, BlackPixel(impl->display, screen),
                                     BlackPixel(impl->display, screen));
  XStoreName(impl->display, impl->window, title.c_str());
  XSelectInput(impl->display, impl->window, ExposureMask | StructureNotifyMask);
  impl->deleteWindow = XInternAtom(impl->display, "WM_DELETE_WINDOW", False);
  // With this protocol set, the window manager sends a ClientMessage on close instead of cutting
  // the connection.
  XSetWMProtocols(impl->display, impl->window, &impl->deleteWindow, 1);
  impl->gc = XCreateGC(impl->display, impl->window, 0, nullptr);
  XMapWindow(impl->display, impl->window);
  XSync(impl->display, False);
  return std::unique_ptr<WindowSurface>(new WindowSurface(std::move(impl), std::move(backing)));
}

// dc_ is declared after backing_, so it reads the member once that is filled; the parameter is
// already moved from by then.
WindowSurface::WindowSurface(std::unique_ptr<Impl> impl, std::shared_ptr<Bitmap> backing)
    : impl_(std::move(impl)),
      backing_(std::move(backing)),
      dc_(DeviceContext::createForWindow(backing_)) {}

WindowSurface::~WindowSurface() = default;

// Success destroys the old context, so references obtained from dc() don't survive a resize. If
// the new bitmap cannot be made, the old pair stays in place with its old size.
void WindowSurface::replaceBacking(int32_t width, int32_t height) {
  if (auto backing = Bitmap::create(width, height)) {
    backing_ = std::move(backing);
    dc_ = DeviceContext::createForWindow(backing_);
  }
}

void WindowSurface::present() {
  cairo_surface_t* surface = backing_->impl().surface;
  cairo_surface_flush(surface);
  const raster::PixelView view = backing_->impl().pixels();
  if (view.width == 0 || view.height == 0) return;
  // The backing store's rows are the server's 32-bit pixels as they stand.
  XImage image{};
  image.width = view.width;
  image.height = view.height;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(view.data);
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = 24;
  image.bytes_per_line = view.stride * 4;
  image.bits_per_pixel = 32;
  image.red_mask = 0xFF0000;
  image.green_mask = 0x00FF00;
  image.blue_mask = 0x0000FF;
  if (!XInitImage(&image)) return;
  XPutImage(impl_->display, impl_->window, impl_->gc, &image, 0, 0, 0, 0,
            static_cast<unsigned>(view.width), static_cast<unsigned>(view.height));
  XSync(impl_->display, False);
}

int WindowSurface::connectionFd() const { return ConnectionNumber(impl_->display); }

std::vector<WindowSurface::Event> WindowSurface::pendingEvents() {
  std::vector<Event> events;
  while (XPending(impl_->display) > 0) {
    XEvent event;
    XNextEvent(impl_->display, &event);
    // A count above zero announces further Expose events of the same batch; reporting only the
    // last gives the host one repaint.
    if (event.type == Expose && event.xexpose.count == 0) {
      events.push_back({EventKind::Exposed});
    } else if (event.type == ConfigureNotify &&
               (event.xconfigure.width != width() || event.xconfigure.height != height())) {
      // ConfigureNotify also arrives for mere moves, which the size comparison filters out.
      replaceBacking(event.xconfigure.width, event.xconfigure.height);
      events.push_back({EventKind::Resized, width(), height()});
    } else if (event.type == ClientMessage &&
               static_cast<Atom>(event.xclient.data.l[0]) == impl_->deleteWindow) {
      events.push_back({EventKind::CloseRequested});
    }
  }
  return events;
}

unsigned long WindowSurface::windowId() const { return impl_->window; }

}  // namespace quillo::platform::drawing
