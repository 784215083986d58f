// Meter mode: on a white panel the progress bar and the level bar, each
// with its label and percentage, and the best-range mark.
#pragma once

#include "palette.h"
#include "panel_text.h"
#include "platform/drawing/device_context.h"
#include "volume_meter.h"

namespace quillo::display {

struct MeterBars {
  platform::drawing::Rect progress;
  platform::drawing::Rect level;
};

// Lays out both bars for the bounds in rows u..2u and 3u..4u (u = H / 6);
// when the bounds are too narrow for a bar the previous rectangles stay.
void layOutMeter(const platform::drawing::Rect& bounds, MeterBars& bars);

void paintMeterBackground(platform::drawing::DeviceContext& dc,
                          const platform::drawing::Rect& bounds, const Palette& palette);

// What the host sets for meter mode.
struct MeterSettings {
  BestRange bestRange;
  PanelText bestRangeLabel = PanelText::gbk(kBestRangeLabelGbk);
  PanelText progressLabel = PanelText::gbk(kProgressLabelGbk);
  PanelText volumeLabel = PanelText::gbk(kVolumeLabelGbk);
  ColorRef volumeColor = rgb(0, 0, 255);
  ColorRef progressColor = rgb(0, 255, 0);
};

// `progress` and `level` come from the sample store, read under the take-store lock.
void paintMeterLive(platform::drawing::DeviceContext& dc, const MeterBars& bars,
                    const MeterSettings& settings, float progress, float level,
                    const Palette& palette);

}  // namespace quillo::display
