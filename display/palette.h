// The panel's fixed colours.
#pragma once

#include "platform/drawing/drawing_types.h"

namespace quillo::display {

using platform::drawing::ColorRef;
using platform::drawing::rgb;

struct Palette {
  ColorRef waveformBackground = rgb(0, 0, 0);
  ColorRef scale = rgb(231, 227, 231);  // scale strip lines and ticks; panel texts
  ColorRef strip = rgb(66, 69, 82);     // scale strip; text background in waveform mode
  ColorRef centreLine = rgb(173, 4, 0);
  ColorRef trace = rgb(74, 243, 165);
  ColorRef grid = rgb(0, 52, 0);
  ColorRef panel = rgb(255, 255, 255);  // meter panel; text background in meter mode
  ColorRef frame = rgb(0, 0, 0);        // outline of the two bars
};

}  // namespace quillo::display
