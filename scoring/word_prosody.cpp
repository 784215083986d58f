#include "word_prosody.h"

#include <cstdio>

namespace quillo::scoring {

namespace {

void appendValue(std::string& text, const char* format, float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, double(value));
  text += buffer;
}

}  // namespace

std::string wordProsody(const PitchContour& contour, int32_t first, int32_t last, int32_t points) {
  if (points < 2) return "";
  const float step = float(last - first) / float(points - 1);
  std::string text;
  appendValue(text, "%.1f", float(pitchAt(contour, first)));
  for (int32_t i = 1; i <= points - 2; ++i) {
    const float e = float(i) * step;
    const int64_t k = int64_t(e);  // toward zero
    const float a = float(pitchAt(contour, first + k));
    const float b = float(pitchAt(contour, first + k + 1));
    float value;
    if (a == 0) value = b;
    else if (b == 0) value = a;
    else value = a * (float(k + 1) - e) + b * (e - float(k));
    appendValue(text, " %.1f", value);
  }
  appendValue(text, " %.1f", float(pitchAt(contour, last)));
  return text;
}

}  // namespace quillo::scoring
