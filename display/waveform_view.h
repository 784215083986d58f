// Waveform mode: a black area with grid and zero line and a 40-pixel scale
// strip on the right (the background layer), and over it the trace of the
// recent window, the recording marker and the amplitude labels (the live
// layer).
#pragma once

#include "audio/sample_store.h"
#include "palette.h"
#include "platform/drawing/device_context.h"

namespace quillo::display {

inline constexpr int32_t kScaleStripWidth = 40;
inline constexpr ColorRef kMarkerColor = rgb(255, 255, 0);

// The waveform area for the bounds: all of it but the scale strip.
platform::drawing::Rect waveformAreaFor(const platform::drawing::Rect& bounds);

void paintWaveformBackground(platform::drawing::DeviceContext& dc,
                             const platform::drawing::Rect& bounds, const Palette& palette);

// Reads the recent window and the marker: the caller holds the take-store lock.
void paintWaveformLive(platform::drawing::DeviceContext& dc, const platform::drawing::Rect& area,
                       const audio::SampleStore& store, double zoom, const Palette& palette);

}  // namespace quillo::display
