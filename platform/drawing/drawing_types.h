// Plain values of the drawing interface: colours in the colour-reference
// form, points and rectangles in logical units, pens, brushes and the
// text settings a device context holds.
#pragma once

#include <cstdint>
#include <string>

namespace quillo::platform::drawing {

// 24-bit RGB with red in the low byte, green in the next, blue in the third.
using ColorRef = uint32_t;

constexpr ColorRef rgb(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Covers columns left..right-1 and rows top..bottom-1.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A solid, 1-pixel pen: the only kind the control draws with.
struct Pen {
  ColorRef color = rgb(0, 0, 0);
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  ColorRef color = rgb(255, 255, 255);
  friend bool operator==(const Brush&, const Brush&) = default;
};

// Only the text mapping mode exists: one logical unit is one device pixel.
enum class MapMode { Text };

// Texts always start at the given x; the y names their top or their baseline.
enum class TextAlign { LeftTop, LeftBaseline };

// How the bytes of a text are to be read: the process code page (UTF-8 on
// Linux) or GBK (code page 936).
enum class CodePage { Ansi, Gbk };

enum class FontFamily { DontCare, Roman, Swiss, Modern };

struct FontSpec {
  std::string face;
  // Positive: character cell height; negative: character (em) height; 0: default.
  int32_t height = 0;
  int32_t weight = 400;
  bool italic = false;
  FontFamily family = FontFamily::DontCare;
};

struct TextMetrics {
  int32_t height = 0;  // ascent + descent: the character cell height
  int32_t ascent = 0;
  int32_t descent = 0;
};

}  // namespace quillo::platform::drawing
