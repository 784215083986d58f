// A top-level window on an X display that shows a device context's
// picture: painters draw into the window's backing store through dc(), and
// present() puts it on the screen. A host that finds no display (open()
// answers null) renders into bitmaps instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bitmap.h"
#include "device_context.h"

namespace quillo::platform::drawing {

class WindowSurface {
 public:
  enum class EventKind { Exposed, Resized, CloseRequested };
  struct Event {
    EventKind kind;
    int32_t width = 0;  // the new client size, for Resized
    int32_t height = 0;
  };

  // On the display DISPLAY names; null when there is none or it cannot be
  // reached, or when it offers no 24-bit true-colour visual.
  static std::unique_ptr<WindowSurface> open(int32_t width, int32_t height,
                                             const std::string& title);
  ~WindowSurface();
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  DeviceContext& dc() { return *dc_; }
  int32_t width() const { return backing_->width(); }
  int32_t height() const { return backing_->height(); }
  // Shows the backing store in the window and waits until the server has it.
  void present();
  // Readable when events wait; a host polls it beside its own loop.
  int connectionFd() const;
  // Events that arrived, in order. A resize replaces the backing store (and
  // dc()) by a black one of the new size.
  std::vector<Event> pendingEvents();
  // The X window id, for screenshots.
  unsigned long windowId() const;

  struct Impl;

 private:
  WindowSurface(std::unique_ptr<Impl> impl, std::shared_ptr<Bitmap> backing);
  void replaceBacking(int32_t width, int32_t height);
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Bitmap> backing_;
  std::unique_ptr<DeviceContext> dc_;
};

}  // namespace quillo::platform::drawing
