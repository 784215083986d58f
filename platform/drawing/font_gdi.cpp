/*
 * Turns font requests into GDI fonts and keeps them in a process-wide cache. A request seen before
 * returns the cached object; a new one is created from a LOGFONTW, measured once in a temporary
 * memory context and stored with its metrics. Callers hold shared pointers, so a font still in use
 * outlives its removal from the cache.
 */
#include <map>
#include <mutex>
#include <tuple>

#include "gdi_objects.h"
#include "platform/system/windows_text.h"

namespace quillo::platform::drawing {

namespace {

// Font objects kept for reuse; painters create their fonts at every paint.
constexpr size_t kFontCacheLimit = 64;

BYTE pitchAndFamily(FontFamily family) {
  switch (family) {
    case FontFamily::Roman:
      return DEFAULT_PITCH | FF_ROMAN;
    case FontFamily::Swiss:
      return DEFAULT_PITCH | FF_SWISS;
    case FontFamily::Modern:
      return DEFAULT_PITCH | FF_MODERN;
    case FontFamily::DontCare:
      break;
  }
  return DEFAULT_PITCH | FF_DONTCARE;
}

// Crisp glyphs of the foreground colour only, as the display is drawn.
HFONT createFont(const FontSpec& request) {
  LOGFONTW logFont{};
  logFont.lfHeight = request.height;
  logFont.lfWeight = request.weight;
  logFont.lfItalic = request.italic ? TRUE : FALSE;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfOutPrecision = OUT_TT_PRECIS;
  logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logFont.lfQuality = NONANTIALIASED_QUALITY;
  logFont.lfPitchAndFamily = pitchAndFamily(request.family);
  const std::wstring face = wideFromCodePage(request.face);
  // copy() writes no terminator; the zeroed struct supplies it, and the limit of LF_FACESIZE - 1
  // keeps the last slot free. Longer names are cut.
  face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&logFont);
}

TextMetrics measure(HFONT font) {
  TextMetrics metrics;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return metrics;
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc, &tm)) metrics = {tm.tmHeight, tm.tmAscent, tm.tmDescent};
  // The font must leave the context before either is deleted, since GDI does not delete a selected
  // object.
  SelectObject(dc, previous);
  DeleteDC(dc);
  return metrics;
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl, TextMetrics metrics)
    : impl_(std::move(impl)), metrics_(metrics) {}

Font::~Font() = default;

std::shared_ptr<const Font> Font::create(const FontSpec& request) {
  using Key = std::tuple<std::string, int32_t, int32_t, bool, FontFamily>;
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const Font>> fonts;  // guarded by mutex
  // Held through creation too, so two threads asking for the same new font get one object.
  std::lock_guard guard(mutex);
  const Key key{request.face, request.height, request.weight, request.italic, request.family};
  if (auto found = fonts.find(key); found != fonts.end()) return found->second;

  auto impl = std::make_unique<Impl>();
  impl->font = createFont(request);
  // A request GDI cannot map at all falls back to the system font.
  if (impl->font == nullptr) impl->font = createFont(FontSpec{});
  const TextMetrics metrics = measure(impl->font);
  // Clearing drops only the cache's own references. With 64 fonts stored, the next new request
  // empties the map and starts it again with one entry.
  if (fonts.size() >= kFontCacheLimit) fonts.clear();
  std::shared_ptr<const Font> font(new Font(std::move(impl), metrics));
  fonts.emplace(key, font);
  return font;
}

}  // namespace quillo::platform::drawing
