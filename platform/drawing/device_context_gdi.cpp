// The drawing interface on Windows: each call is the GDI call it is shaped
// after, on a memory context holding a DIB section.
#include <utility>

#include "device_context.h"
#include "gdi_objects.h"

namespace quillo::platform::drawing {

namespace {

// The face a context uses before a painter selects one.
const FontSpec kDefaultFont{"", 0, 400, false, FontFamily::Swiss};

// Gbk picks 936; the other value falls through to the process's ANSI code page.
UINT windowsCodePage(CodePage codePage) { return codePage == CodePage::Gbk ? 936 : CP_ACP; }

// Bytes that are no character of the code page become the code page's
// default character, as GDI's own "A" calls draw them.
std::wstring widen(std::string_view bytes, CodePage codePage) {
  // MultiByteToWideChar treats a zero length as an error, so empty text is answered before the
  // call.
  if (bytes.empty()) return {};
  const UINT cp = windowsCodePage(codePage);
  const int size = static_cast<int>(bytes.size());
  // The first call only measures and the second fills the buffer. The length is passed explicitly,
  // so no terminator is needed or counted: four bytes holding two double-byte GBK characters give
  // n = 2.
  const int n = MultiByteToWideChar(cp, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(cp, 0, bytes.data(), size, wide.data(), n);
  return wide;
}

}  // namespace

// Owns the memory DC and the pen and brush handles made for it, and shares the bitmap and font
// with other holders. GDI objects must not be deleted while selected, which fixes the order of
// steps in the methods below.
struct DeviceContext::Impl {
  HDC dc = nullptr;
  bool window = false;
  std::shared_ptr<Bitmap> bitmap;  // null: a window context without a surface
  HGDIOBJ stockBitmap = nullptr;   // the context's own, put back before deletion
  HGDIOBJ stockPen = nullptr;
  HGDIOBJ stockBrush = nullptr;
  HGDIOBJ stockFont = nullptr;
  // The values behind penObject and brushObject, kept so that selectPen and selectBrush can answer
  // the previous setting without reading it back from GDI.
  Pen pen;
  Brush brush;
  HPEN penObject = nullptr;
  HBRUSH brushObject = nullptr;
  std::shared_ptr<const Font> font;
  Point origin;

  Impl() : dc(CreateCompatibleDC(nullptr)) {
    if (dc == nullptr) return;
    // The DC's initial objects have to be read before usePen, useBrush and useFont replace them,
    // because the destructor selects them again.
    stockBitmap = GetCurrentObject(dc, OBJ_BITMAP);
    stockPen = GetCurrentObject(dc, OBJ_PEN);
    stockBrush = GetCurrentObject(dc, OBJ_BRUSH);
    stockFont = GetCurrentObject(dc, OBJ_FONT);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, rgb(255, 255, 255));
    SetTextColor(dc, rgb(0, 0, 0));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetMapMode(dc, MM_TEXT);
    usePen(pen);
    useBrush(brush);
    useFont(Font::create(kDefaultFont));
  }
  ~Impl() {
    if (dc == nullptr) return;
    // Putting the initial objects back frees the pen and brush for DeleteObject. The shared bitmap
    // and font are released after this body, when the DC is already gone.
    SelectObject(dc, stockBitmap);
    SelectObject(dc, stockPen);
    SelectObject(dc, stockBrush);
    SelectObject(dc, stockFont);
    DeleteDC(dc);
    if (penObject != nullptr) DeleteObject(penObject);
    if (brushObject != nullptr) DeleteObject(brushObject);
  }

  bool drawable() const { return dc != nullptr && bitmap != nullptr && bitmap->impl().bitmap != nullptr; }

  // The old reference is dropped before the new handle is selected. selectBitmap therefore holds
  // its own reference to the old bitmap across this call.
  void useBitmap(std::shared_ptr<Bitmap> b) {
    bitmap = std::move(b);
    const HBITMAP handle = bitmap ? bitmap->impl().bitmap : nullptr;
    // Without a handle the DC returns to its initial bitmap, and drawable() then answers false.
    SelectObject(dc, handle != nullptr ? static_cast<HGDIOBJ>(handle) : stockBitmap);
  }
  void usePen(Pen p) {
    pen = p;
    const HPEN made = CreatePen(PS_SOLID, 1, p.color);
    // The new pen is selected first, which releases the old one from the DC so that it can be
    // deleted.
    SelectObject(dc, made);
    if (penObject != nullptr) DeleteObject(penObject);
    penObject = made;
  }
  void useBrush(Brush b) {
    brush = b;
    const HBRUSH made = CreateSolidBrush(b.color);
    SelectObject(dc, made);
    if (brushObject != nullptr) DeleteObject(brushObject);
    brushObject = made;
  }
  // As with useBitmap, selectFont keeps the old font alive until the new one is selected.
  void useFont(std::shared_ptr<const Font> f) {
    font = std::move(f);
    SelectObject(dc, font->impl().font);
  }
};

DeviceContext::DeviceContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DeviceContext::~DeviceContext() = default;

std::unique_ptr<DeviceContext> DeviceContext::createMemory() {
  auto impl = std::make_unique<Impl>();
  impl->useBitmap(Bitmap::create(1, 1));
  return std::unique_ptr<DeviceContext>(new DeviceContext(std::move(impl)));
}

// GDI has no document target of its own kind here: printing goes to a
// printer's context, which this backend does not open.
std::unique_ptr<DeviceContext> DeviceContext::createPdf(const std::string&, int32_t, int32_t) {
  return nullptr;
}

std::unique_ptr<DeviceContext> DeviceContext::createForWindow(std::shared_ptr<Bitmap> surface) {
  auto impl = std::make_unique<Impl>();
  // This flag makes selectBitmap refuse, so the context stays on its surface for life. A null
  // surface is accepted; drawing calls then paint nothing.
  impl->window = true;
  impl->useBitmap(std::move(surface));
  return std::unique_ptr<DeviceContext>(new DeviceContext(std::move(impl)));
}

// The result is a memory context even when this one is a window's, and starts with default
// settings, not this context's.
std::unique_ptr<DeviceContext> DeviceContext::createCompatible() const { return createMemory(); }

std::shared_ptr<Bitmap> DeviceContext::createCompatibleBitmap(int32_t width, int32_t height) const {
  return Bitmap::create(width, height);
}

bool DeviceContext::isPrinter() const { return false; }

std::shared_ptr<Bitmap> DeviceContext::selectBitmap(std::shared_ptr<Bitmap> bitmap) {
  if (impl_->window || !bitmap) return nullptr;
  std::shared_ptr<Bitmap> previous = impl_->bitmap;
  impl_->useBitmap(std::move(bitmap));
  return previous;
}

Pen DeviceContext::selectPen(Pen pen) {
  const Pen previous = impl_->pen;
  impl_->usePen(pen);
  return previous;
}

Brush DeviceContext::selectBrush(Brush brush) {
  const Brush previous = impl_->brush;
  impl_->useBrush(brush);
  return previous;
}

std::shared_ptr<const Font> DeviceContext::selectFont(std::shared_ptr<const Font> font) {
  if (!font) return nullptr;
  std::shared_ptr<const Font> previous = impl_->font;
  impl_->useFont(std::move(font));
  return previous;
}

MapMode DeviceContext::mapMode() const { return MapMode::Text; }
void DeviceContext::setMapMode(MapMode) { SetMapMode(impl_->dc, MM_TEXT); }
Point DeviceContext::windowOrigin() const { return impl_->origin; }
void DeviceContext::setWindowOrigin(Point origin) {
  impl_->origin = origin;
  // With origin (10, 20), logical point (15, 25) lands on device pixel (5, 5).
  SetWindowOrgEx(impl_->dc, origin.x, origin.y, nullptr);
}
Point DeviceContext::logicalToDevice(Point p) const {
  POINT point{p.x, p.y};
  LPtoDP(impl_->dc, &point, 1);
  return {point.x, point.y};
}
Point DeviceContext::deviceToLogical(Point p) const {
  POINT point{p.x, p.y};
  DPtoLP(impl_->dc, &point, 1);
  return {point.x, point.y};
}

ColorRef DeviceContext::bkColor() const { return GetBkColor(impl_->dc); }
void DeviceContext::setBkColor(ColorRef color) { SetBkColor(impl_->dc, color); }
ColorRef DeviceContext::textColor() const { return GetTextColor(impl_->dc); }
void DeviceContext::setTextColor(ColorRef color) { SetTextColor(impl_->dc, color); }
void DeviceContext::setTextAlign(TextAlign align) {
  // TA_NOUPDATECP keeps text output from moving the current position that lineTo starts from.
  SetTextAlign(impl_->dc, (align == TextAlign::LeftBaseline ? TA_BASELINE : TA_TOP) | TA_LEFT |
                              TA_NOUPDATECP);
}
TextMetrics DeviceContext::textMetrics() const { return impl_->font->metrics(); }

void DeviceContext::fillSolid(const Rect& r) {
  if (!impl_->drawable()) return;
  const RECT rect{r.left, r.top, r.right, r.bottom};
  // ETO_OPAQUE with no characters paints just the rectangle in the background colour, leaving the
  // selected brush out of it.
  ExtTextOutW(impl_->dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void DeviceContext::rectangle(const Rect& r) {
  if (!impl_->drawable()) return;
  // A 3x3 rectangle gets eight outline pixels and one inside pixel.
  Rectangle(impl_->dc, r.left, r.top, r.right, r.bottom);
}

void DeviceContext::moveTo(Point p) { MoveToEx(impl_->dc, p.x, p.y, nullptr); }

void DeviceContext::lineTo(Point p) {
  if (!impl_->drawable()) {
    // The position moves even when nothing can be painted, as LineTo would move it.
    MoveToEx(impl_->dc, p.x, p.y, nullptr);
    return;
  }
  // From (0, 0) to (3, 0) this paints x = 0 to 2 and leaves the position at 3, so a following line
  // paints the shared corner once.
  LineTo(impl_->dc, p.x, p.y);
}

void DeviceContext::textOut(Point p, std::string_view bytes, CodePage codePage) {
  if (!impl_->drawable()) return;
  const std::wstring wide = widen(bytes, codePage);
  ExtTextOutW(impl_->dc, p.x, p.y, 0, nullptr, wide.data(), static_cast<UINT>(wide.size()), nullptr);
}

void DeviceContext::bitBlt(Point to, int32_t width, int32_t height, const DeviceContext& source,
                           Point from) {
  if (!impl_->drawable() || !source.impl_->drawable()) return;
  // Each point goes through its own context's window origin.
  BitBlt(impl_->dc, to.x, to.y, width, height, source.impl_->dc, from.x, from.y, SRCCOPY);
}

void DeviceContext::finishDocument() {}

}  // namespace quillo::platform::drawing
