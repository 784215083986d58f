// The control's view for its container: the size of its window, a real
// window on the display, a picture of what it last painted, the live meter
// values for containers that draw their own (a terminal, say), and the
// Properties verb.
// Stands where in-place activation and IViewObject stand on Windows.
#pragma once

#include "platform/com/com_interfaces.h"

namespace quillo::control {

// {D012F078-01DB-46E5-9D81-4A361D96780E}
inline constexpr com::IID IID_IQuilloView{0xD012F078, 0x01DB, 0x46E5, {0x9D, 0x81, 0x4A, 0x36, 0x1D, 0x96, 0x78, 0x0E}};

struct IQuilloView : com::IUnknown {
  // The window's client size in pixels; the control repaints at that size.
  virtual com::HRESULT SetExtent(int32_t width, int32_t height) = 0;
  // Shows (non-zero) or hides the control in a window of its own on the
  // display; S_FALSE when no display can be reached.
  virtual com::HRESULT ShowOnScreen(int32_t show) = 0;
  // Writes the window's pixels, as last painted, to a PNG file.
  virtual com::HRESULT SaveSnapshot(com::BSTR pngPath) = 0;
  // How many times the window has been painted since it was made (wrapping),
  // so a container can tell a new picture from the last one it took.
  virtual com::HRESULT GetPaintCount(uint32_t* count) = 0;
  // The window's pixels, as last painted, as PNG bytes: up to `capacity` of
  // them into `bytes` and the full size into `size`; S_FALSE when they do
  // not fit, E_FAIL when the window has no size.
  virtual com::HRESULT GetSnapshotPng(uint8_t* bytes, int32_t capacity, int32_t* size) = 0;
  // The level of the latest block and the recording progress, 0..1.
  virtual com::HRESULT GetMeter(float* level, float* progress) = 0;
  // Where the last recognition placed word `word` (10 ms frames from the
  // start of the take); E_INVALIDARG for a word it did not deliver.
  virtual com::HRESULT GetWordSpan(int32_t word, int32_t* firstFrame, int32_t* lastFrame) = 0;
  // The last recognition's pitch contour, Hz per frame (0 unvoiced): up to
  // `capacity` values into `values`, and how many there are into `count`.
  virtual com::HRESULT GetPitchContour(int32_t* values, int32_t capacity, int32_t* count) = 0;
  // The Properties verb: the control's property page in a modal frame on
  // the display; S_FALSE, showing nothing, when there is no display.
  virtual com::HRESULT ShowProperties() = 0;
  // Why the recording device could not start the last recording, or
  // stopped delivering during it: S_OK with the cause, S_FALSE with an
  // empty text while nothing went wrong. The caller frees the text.
  virtual com::HRESULT GetRecordingFault(com::BSTR* cause) = 0;
  // Why the last CMPInput or CMPDoASR failed (the HTTP status or the
  // transfer's error, the reference file and its format, ...): S_OK with
  // the cause, S_FALSE with an empty text after a success.
  virtual com::HRESULT GetReferenceFault(com::BSTR* cause) = 0;
};

}  // namespace quillo::control
